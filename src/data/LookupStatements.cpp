/*
 * Builds the SELECT text for the lookups and code generators by joining strings. keyKind maps the
 * type code to a kind of key, and plainKeyTest writes the tests for keys that are not text. Text
 * values go through sql::textLiteral. whereFor decides whether a caller's condition needs a WHERE
 * of its own in front of it.
 */
#include "data/LookupStatements.h"

#include "data/SqlLiterals.h"
#include "platform/sqldialect/TextLiteral.h"

namespace vta::data {

namespace {

enum class KeyKind { Text, Date, Number, Other };

// The code is compared by its text form. quoteMeansText lets DatosTabla treat the code "'" as
// text; the other builders see it as Other.
KeyKind keyKind(const Variant &Tipodato, bool quoteMeansText = false) {
    const QString code = Tipodato.toString();
    if (code == QLatin1String("8") || (quoteMeansText && code == QLatin1String("'")))
        return KeyKind::Text;
    if (code == QLatin1String("7"))
        return KeyKind::Date;
    if (code == QLatin1String("3") || code == QLatin1String("5") || code == QLatin1String("4"))
        return KeyKind::Number;
    return KeyKind::Other;
}

QString whereFor(const QString &Condicion) {
    return Condicion.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive) ? QStringLiteral(" ")
                                                                             : QStringLiteral(" WHERE ");
}

// "Campo = value" for the keys that are not text.
QString plainKeyTest(KeyKind kind, const QString &Campo, const QString &ValorBuscado) {
    switch (kind) {
    case KeyKind::Date:
        // A date key is trimmed and written as given, so the caller must pass a complete literal.
        // A number key is trimmed and goes through numberText.
        return Campo + QStringLiteral(" = ") + ValorBuscado.trimmed() + QLatin1Char(' ');
    case KeyKind::Number:
        return Campo + QStringLiteral(" = ") + numberText(ValorBuscado.trimmed());
    case KeyKind::Text:
    case KeyKind::Other:
        break;
    }
    // Every builder shown handles Text keys itself, so only Other keys reach this line, written
    // exactly as given.
    return Campo + QStringLiteral(" = ") + ValorBuscado;
}

} // namespace

QString existeEnTablaSql(const QString &Tabla, const QString &ValorBuscado, const QString &Campo,
                         const Variant &Tipodato, const QString &Condicion) {
    // With a condition the key arguments are not used at all: the statement tests only the
    // condition.
    if (!Condicion.isEmpty())
        return QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" with(nolock) ") +
               whereFor(Condicion) + Condicion;
    const KeyKind kind = keyKind(Tipodato);
    // Both the column and the value are trimmed, so stored padding and typed blanks do not stop a
    // match.
    if (kind == KeyKind::Text)
        return QStringLiteral("SELECT TOP 1  * FROM ") + Tabla +
               QStringLiteral(" with(nolock)  WHERE LTRIM(RTRIM(") + Campo + QStringLiteral(")) =") +
               sql::textLiteral(ValorBuscado.trimmed());
    return QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE ") +
           plainKeyTest(kind, Campo, ValorBuscado);
}

QString existeEnTablaStSql(const QString &Tabla, const QString &ValorBuscado, const QString &Campo,
                           const Variant &Tipodato, const QString &Condicion) {
    if (!Condicion.isEmpty())
        return QStringLiteral("SELECT * FROM ") + Tabla + QStringLiteral(" with(nolock)  ") +
               whereFor(Condicion) + Condicion;
    const KeyKind kind = keyKind(Tipodato);
    const QString head = QStringLiteral("SELECT * FROM ") + Tabla + QStringLiteral(" with(nolock)   WHERE ");
    if (kind == KeyKind::Text)
        return head + Campo + QStringLiteral(" =") + sql::textLiteral(ValorBuscado);
    return head + plainKeyTest(kind, Campo, ValorBuscado);
}

QString datosTablaSql(const QString &Tabla, const QString &ValorBuscado, const QString &Campo,
                      const Variant &Tipodato, const QString &Condicion, bool UsaTrim) {
    QString sql = QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE ");
    const KeyKind kind = keyKind(Tipodato, true);
    // The first test that holds wins, so UsaTrim changes only text keys.
    if (kind == KeyKind::Text && UsaTrim)
        sql += QStringLiteral("LTRIM(RTRIM(") + Campo + QStringLiteral(")) =") +
               sql::textLiteral(ValorBuscado.trimmed()) + QLatin1Char(' ');
    else if (kind == KeyKind::Text)
        sql += Campo + QStringLiteral(" =") + sql::textLiteral(ValorBuscado) + QLatin1Char(' ');
    else if (kind == KeyKind::Date)
        sql += Campo + QStringLiteral(" = #") + ValorBuscado.trimmed() + QStringLiteral("# ");
    else
        sql += plainKeyTest(kind, Campo, ValorBuscado);
    // The condition is trimmed, and it is left out when blank.
    if (!Condicion.trimmed().isEmpty())
        sql += QStringLiteral(" AND ") + Condicion.trimmed();
    return sql;
}

QString buscaMaximoSql(const QString &QueTabla, const QString &QueCampo, const QString &Condicion) {
    // The condition is trimmed; if it is blank, no WHERE is written.
    QString sql = QStringLiteral("SELECT MAX(") + QueCampo + QStringLiteral(") AS MAYOR FROM ") + QueTabla;
    if (!Condicion.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + Condicion.trimmed();
    return sql;
}

QString buscaMinimoSql(const QString &QueTabla, const QString &QueCampo, const QString &Condicion) {
    QString sql = QStringLiteral("SELECT MIN(") + QueCampo + QStringLiteral(") AS MENOR FROM ") + QueTabla +
                  QStringLiteral("  with(nolock) ");
    if (!Condicion.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + Condicion.trimmed();
    return sql;
}

QString articlesWithoutLeadingZeroCondition(const QString &Condicion) {
    // The test always reads the idarticulo column, whatever QueCampo was.
    const QString test = QStringLiteral("substring(ltrim(idarticulo),1,1)<>'0'");
    if (Condicion.isEmpty())
        return QLatin1Char(' ') + test;
    return Condicion + QStringLiteral(" and ") + test;
}

} // namespace vta::data
