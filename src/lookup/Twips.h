#pragma once

namespace vta::lookup {

// The suite keeps list widths in twips, as its windows measured them: at 96 dots per inch
// 15 twips make one pixel. Every width that crosses between the suite's numbers and the
// widgets goes through these two.
constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

constexpr int pixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

} // namespace vta::lookup
