#pragma once

#include "platform/core/Variant.h"

#include <QColor>

namespace vta::lookup {

// Which of the four stock colours an article row takes, from its reorder point and its
// stock (both in ten-thousandths):
//   1  no reorder point and some stock
//   2  stock above the reorder point
//   3  stock below the reorder point
//   4  anything else (stock at the reorder point, a negative reorder point, no reorder
//      point and no stock)
int stockLevel(qint64 reorderPoint, qint64 stock);

// A colour the suite stores as a number 0x00BBGGRR (red in the lowest byte). Empty, Null
// or blank values are no colour (an invalid QColor).
QColor suiteColour(const Variant &value);

} // namespace vta::lookup
