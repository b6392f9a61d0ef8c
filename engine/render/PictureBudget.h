#pragma once

#include <cstddef>

namespace simmer {

// The sprites' own pictures are kept while they are drawn, and after that while they fit
// this budget (32 MiB of ARGB pixels), the least recently drawn let go first; never one asked
// for within the last kPictureKeepFrames frames of the game (two seconds), so that what a fade
// makes ready is there when its scene comes. One let go is read again when next drawn.
inline constexpr std::size_t kPicturePixelBudget = std::size_t{8} * 1024 * 1024;
inline constexpr long kPictureKeepFrames = 120;

}  // namespace simmer
