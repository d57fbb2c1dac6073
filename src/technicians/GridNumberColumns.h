#pragma once

#include "platform/forms/ColumnKind.h"

#include <QString>

#include <optional>

// The number columns of the task grid and what each holds. The commissions are typed as
// the suite declares them elsewhere: the percentage as numeric(5,2), the amount as money.
// The task's own columns (code and description) are no numbers and take no typing.
namespace vta::technicians {

struct GridNumberColumn {
    forms::BoundColumn bound; // name, ADO type and scale, as the key filter reads them
    int precision = 0;        // digits in all, the scale's included
};

// Nothing for a column that holds no number.
std::optional<GridNumberColumn> gridNumberColumn(int column);

// Whether the column holds `text`: empty (no value), or an optional leading "-", digits
// and at most one decimal separator ("," or "."), with no more decimals than the scale and
// no more whole digits than the precision leaves (money: within its range). Blanks around
// the text do not count.
bool holdsNumber(const GridNumberColumn &column, const QString &text);

} // namespace vta::technicians
