/*
 * Turns a field value into the text a control shows. It decides first by the value's own type for
 * binary data and booleans, then by the column's kind, then by the value's type again for numbers.
 */
#include "platform/forms/FieldText.h"

#include "platform/forms/ColumnKind.h"
#include "platform/forms/DecimalSeparator.h"

namespace vta::forms {

namespace {

// Every '.' is swapped for the operator's separator, so "12.5" shows as "12,5" where the separator
// is a comma.
QString withSeparator(QString text) {
    const QChar separator = decimalSeparator();
    if (separator != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), separator);
    return text;
}

} // namespace

QString displayText(const Variant &value, int adoType) {
    if (value.isNull() || value.isEmpty())
        return {};
    if (value.type() == Variant::Type::Binary)
        return QStringLiteral("(datos binarios, %1 bytes)").arg(value.toByteArray().size());
    if (value.type() == Variant::Type::Boolean)
        return value.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    // A Boolean column shows any nonzero value as Verdadero, and a Fractional column gets the
    // separator whatever type the value arrived as.
    switch (columnKind(adoType)) {
    case ColumnKind::Fractional:
        // a value the engine gave as text (a float column on SQLite) keeps its own digits
        return withSeparator(value.toString());
    case ColumnKind::Boolean:
        return value.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    default:
        break;
    }
    // When the column's kind settles nothing, only numbers with decimals get the separator;
    // integers, dates and strings show their toString text.
    switch (value.type()) {
    case Variant::Type::Double:
    case Variant::Type::Currency:
    case Variant::Type::Decimal:
        return withSeparator(value.toString());
    default:
        return value.toString();
    }
}

} // namespace vta::forms
