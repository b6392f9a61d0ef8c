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

// The largest size from `largest` down to `smallest` at which `fits(size)` holds, or `smallest`
// when it holds at none, found by halving. That is the first size that fits counting down, as
// long as a size that fits has none below it that does not: a wrapped text's height never grows
// as its font shrinks, for both its lines and their height do not.
template <class Fits>
int LargestFittingSize(int largest, int smallest, Fits&& fits) {
    int found = smallest;
    for (int low = smallest, high = largest; low <= high;) {
        const int middle = low + (high - low + 1) / 2;
        if (fits(middle)) {
            found = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return found;
}

// The same size, asking first at `guess` and beside it: a good guess costs two questions where
// halving would ask five or six, each a whole text drawn.
template <class Fits>
int LargestFittingSize(int largest, int smallest, Fits&& fits, int guess) {
    if (largest < smallest) return smallest;
    guess = std::clamp(guess, smallest, largest);
    if (fits(guess)) {
        if (guess == largest || !fits(guess + 1)) return guess;
        return LargestFittingSize(largest, guess + 1, fits);
    }
    if (guess == smallest) return smallest;
    return LargestFittingSize(guess - 1, smallest, fits);
}

}  // namespace simmer
