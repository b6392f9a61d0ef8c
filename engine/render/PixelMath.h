#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace simmer {

// Bytes from a picture's first pixel to the start of row y: a picture may hold more than
// an int can count.
inline std::size_t RowOffset(int y, int pitch) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch); }

// The largest font size in logical units (the screen's height); larger ones are drawn at it.
inline constexpr int kMaxFontSize = 1920;

// Output pixels of a font size at a pixel density: at least one, at most kMaxFontSize's.
inline int FontPixelSize(int fontSize, float scale) {
    const double logical = std::min(fontSize, kMaxFontSize);
    return std::max(1, static_cast<int>(std::lround(logical * static_cast<double>(scale))));
}

}  // namespace simmer
