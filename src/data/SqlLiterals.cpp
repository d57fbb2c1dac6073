/*
 * Writes values as statement text and classifies ADO type codes. Each classifier turns the code
 * Variant into text and compares it against a fixed list. SQLValue picks the literal form from the
 * separator. numberText reads the value at ten-thousandths precision and writes it back as
 * currency text.
 */
#include "data/SqlLiterals.h"

#include "platform/support/ValueConversions.h"

#include "platform/sqldialect/TextLiteral.h"
#include <QStringList>

namespace vta::data {

namespace {

// The comparison is exact text equality, so a code reported as the number 7 matches "7".
bool codeIn(const Variant &Qtype, std::initializer_list<const char *> codes) {
    const QString code = Qtype.toString();
    for (const char *candidate : codes) {
        if (code == QLatin1String(candidate))
            return true;
    }
    return false;
}

} // namespace

bool adodate(const Variant &Qtype) {
    return codeIn(Qtype, {"7", "133", "137", "134", "135", "64"});
}

bool ADOText(const Variant &Qtype) {
    return codeIn(Qtype, {"8", "201", "203", "200", "202", "130", "129"});
}

bool ADONumeric(const Variant &Qtype) {
    return codeIn(Qtype, {"20", "14", "5", "3", "131", "4", "2", "16", "21", "19", "18", "17"});
}

bool ADOCurrency(const Variant &Qtype) {
    return codeIn(Qtype, {"6"});
}

bool ADOBoolean(const Variant &Qtype) {
    return codeIn(Qtype, {"11"});
}

QString ADOComilla(const Variant &Qtype) {
    return adodate(Qtype) || ADOText(Qtype) ? QStringLiteral("'") : QString();
}

QString escapeQuotes(const QString &text) {
    QString escaped = text;
    // Each single quote is doubled, so it's becomes it''s.
    return escaped.replace(QLatin1Char('\''), QLatin1String("''"));
}

QString numberText(const QString &value) {
    return currencyToText(support::textToTenThousandths(value));
}

Variant SQLValue(const Variant &Valor, const QString &Separador) {
    if (Separador == QLatin1String("@")) {
        // A Null number becomes 0 before conversion, so the statement never gets NULL for a
        // numeric column.
        const Variant number = Valor.isNull() ? Variant(0) : Valor;
        // numberText writes "." whatever the locale, so no "," can reach the statement.
        return Variant(numberText(number.toString()));
    }
    if (Valor.isNull())
        return Variant(QStringLiteral("NULL"));
    // The separator is compared exactly; for quoted text and dates the quoting and escaping come
    // from sql::textLiteral.
    if (Separador == QLatin1String("'"))
        return Variant(sql::textLiteral(Valor.toString()));
    // Any other separator, including an empty one, writes the value's text with no quotes and no
    // escaping.
    return Variant(Valor.toString());
}

} // namespace vta::data
