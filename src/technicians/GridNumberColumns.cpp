/*
 * Describes the task grid's two number columns and checks typed text against them.
 * gridNumberColumn builds the bound description that the key filter reads. holdsNumber scans the
 * trimmed text once, counting all digits, whole digits and decimals, then tests those counts
 * against the column's scale and precision.
 */
#include "technicians/GridNumberColumns.h"

#include "platform/ado/AdoTypes.h"
#include "platform/support/ValueConversions.h"

namespace vta::technicians {

namespace {

constexpr int kPercentageColumn = 2;
constexpr int kAmountColumn = 3;
constexpr int kMoneyPrecision = 19;
constexpr int kMoneyScale = 4;

GridNumberColumn numberColumn(const char *name, int adoType, int precision, int scale) {
    GridNumberColumn column;
    column.bound.name = QString::fromLatin1(name);
    column.bound.adoType = adoType;
    column.bound.scale = scale;
    column.bound.known = true;
    column.precision = precision;
    return column;
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

std::optional<GridNumberColumn> gridNumberColumn(int column) {
    switch (column) {
    case kPercentageColumn:
        return numberColumn("PorcentajeComision", ado::adotype::Numeric, 5, 2);
    case kAmountColumn:
        return numberColumn("ImporteComision", ado::adotype::Currency, kMoneyPrecision, kMoneyScale);
    default:
        return std::nullopt;
    }
}

bool holdsNumber(const GridNumberColumn &column, const QString &text) {
    const QString value = text.trimmed();
    if (value.isEmpty())
        return true;
    // A negative scale counts as no decimals.
    const int scale = qMax(column.bound.scale, 0);
    qsizetype at = value.startsWith(QLatin1Char('-')) ? 1 : 0;
    int digits = 0;
    int whole = 0;
    int decimals = 0;
    bool separator = false;
    // A "-" anywhere but first, a second separator or a blank inside the text reaches the final
    // else and refuses the text.
    for (; at < value.size(); ++at) {
        const QChar c = value[at];
        if (isDigit(c)) {
            ++digits;
            if (separator)
                ++decimals;
            else if (whole > 0 || c != QLatin1Char('0')) // leading zeros hold no digit
                ++whole;
        } else if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && !separator) {
            separator = true;
        } else {
            return false;
        }
    }
    // For numeric(5,2), "123,45" has 3 whole digits and 2 decimals and is held. "1234" has 4 whole
    // digits, more than 5 - 2 = 3, and is refused. "0012.5" counts 2 whole digits. A lone "-" or
    // "," has no digits and is refused.
    if (digits == 0 || decimals > scale || (separator && scale == 0) || whole > column.precision - scale)
        return false;
    // money ends before its precision's last whole digits do
    return column.bound.adoType != ado::adotype::Currency || support::parseNumberText(value).has_value();
}

} // namespace vta::technicians
