#pragma once

#include <QRectF>

namespace vta::technicians {

// A picture's size after the fit, in the destination's units.
struct FittedSize {
    float width = 0;
    float height = 0;
};

// Shrinks a picture of `width` × `height` until it fits in `maxWidth` × `maxHeight`,
// keeping its proportions; a picture that already fits keeps its size, it is never
// enlarged. When both sides are too large the larger one is reduced first (the width on a
// tie). Single precision on purpose: the suite's other programs place their photos with
// the same arithmetic, so the same picture lands on the same pixels.
FittedSize fitPicture(float width, float height, float maxWidth, float maxHeight);

// Where the fitted picture goes in a destination of `boxWidth` × `boxHeight`: centred.
QRectF placePicture(float width, float height, float boxWidth, float boxHeight);

} // namespace vta::technicians
