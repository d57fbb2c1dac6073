#include "technicians/PhotoFit.h"

#include <algorithm>

namespace vta::technicians {

namespace {

// The side kept in proportion to the other, in percent; 0 when the other is not positive.
float ratioPercent(float side, float other) {
    return other > 0.0f ? side * 100.0f / other : 0.0f;
}

} // namespace

FittedSize fitPicture(float width, float height, float maxWidth, float maxHeight) {
    // A destination not laid out yet can report a negative size; nothing fits there but an
    // empty picture, and a negative bound would make the two reductions undo each other.
    maxWidth = std::max(maxWidth, 0.0f);
    maxHeight = std::max(maxHeight, 0.0f);
    float w = width;
    float h = height;
    // Each pass leaves at most one side too large, so two or three passes settle it; the
    // bound only guards against rounding ever making the passes undo each other.
    for (int pass = 0; pass < 16; ++pass) {
        if (w > maxWidth && (h <= maxHeight || h <= w)) {
            const float r = ratioPercent(h, w);
            w = maxWidth;
            h = w * r / 100.0f;
        } else if (h > maxHeight) {
            const float r = ratioPercent(w, h);
            h = maxHeight;
            w = h * r / 100.0f;
        } else {
            break;
        }
    }
    return {std::min(w, maxWidth), std::min(h, maxHeight)};
}

QRectF placePicture(float width, float height, float boxWidth, float boxHeight) {
    const FittedSize fitted = fitPicture(width, height, boxWidth, boxHeight);
    const float left = (boxWidth - fitted.width) / 2.0f;
    const float top = (boxHeight - fitted.height) / 2.0f;
    return QRectF(left, top, fitted.width, fitted.height);
}

} // namespace vta::technicians
