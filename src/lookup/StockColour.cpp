/*
 * Maps an article's reorder point and stock to one of four colour levels, and turns a stored suite
 * colour number into a QColor.
 */
#include "lookup/StockColour.h"

#include "platform/support/ValueConversions.h"

namespace vta::lookup {

int stockLevel(qint64 reorderPoint, qint64 stock) {
    // The tests run in order; reorder point 5 with stock 5 passes none of them and gets 4.
    if (reorderPoint == 0 && stock > 0)
        return 1;
    if (reorderPoint > 0 && stock > reorderPoint)
        return 2;
    if (reorderPoint > 0 && stock < reorderPoint)
        return 3;
    return 4;
}

QColor suiteColour(const Variant &value) {
    if (value.toString().trimmed().isEmpty())
        return {};
    const qint64 number = support::textToTenThousandths(value.toString()) / 10000;
    // For example 255 gives red 255, green 0, blue 0.
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

} // namespace vta::lookup
