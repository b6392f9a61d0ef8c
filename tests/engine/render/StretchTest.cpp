/*
 * Checks StretchLinear against SDL_SoftStretchLinear, byte for byte, on 400 random pictures. Each
 * trial fills a surface with noise, shapes a part of it by one of four kinds, and stretches that
 * part to the same random size by both routes. The seed is fixed, so a failing trial comes back on
 * the next run.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "engine/render/TextureCache.h"

namespace simmer {
namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// The surface is freed by its deleter when the pointer goes out of scope.
Surface Make(int w, int h) {
    return {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface};
}

// The pitch is in bytes and may be more than four times the width, so the row is found in bytes
// before the cast to pixels.
Uint32& At(SDL_Surface& s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + static_cast<std::size_t>(y) * s.pitch)[x];
}

// Compares row by row and leaves out padding after the pixels. Both surfaces must have the size of
// the first.
bool Same(SDL_Surface& a, SDL_Surface& b) {
    for (int y = 0; y < a.h; ++y)
        if (std::memcmp(&At(a, 0, y), &At(b, 0, y), static_cast<std::size_t>(a.w) * 4) != 0) return false;
    return true;
}

// Pictures whose part has alike rows, alike columns, one colour or none of these, stretched
// and shrunk to sizes of every shape: the same pixels as SDL's own stretch of the whole.
TEST(StretchTest, AlikeRowsOrColumnsGiveSdlsOwnPixels) {
    std::mt19937 random(11);
    enum Kind { Rows, Columns, OneColour, Mixed };
    for (int trial = 0; trial < 400; ++trial) {
        // The kinds take turns, 100 trials each.
        const Kind kind = static_cast<Kind>(trial % 4);
        const int w = 1 + static_cast<int>(random() % 40);
        const int h = 1 + static_cast<int>(random() % 40);
        // Two extra pixels on every side leave room for the noise.
        Surface source = Make(w + 4, h + 4);
        // Noise around the part, which neither stretch may read differently.
        for (int y = 0; y < h + 4; ++y)
            for (int x = 0; x < w + 4; ++x) At(*source, x, y) = static_cast<Uint32>(random());
        const Uint32 colour = static_cast<Uint32>(random());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Uint32& p = At(*source, x + 2, y + 2);
                // Row 0 gets a random pixel per column and later rows copy it, which works because
                // y runs upwards.
                if (kind == Rows) p = y == 0 ? static_cast<Uint32>(random()) : At(*source, x + 2, 2);
                if (kind == Columns) p = x == 0 ? static_cast<Uint32>(random()) : At(*source, 2, y + 2);
                if (kind == OneColour) p = colour;
            }
        }
        const SDL_Rect from{2, 2, w, h};
        // Up to 300 from a part of at most 40, so both stretching and shrinking come up.
        const int tw = 1 + static_cast<int>(random() % 300);
        const int th = 1 + static_cast<int>(random() % 300);
        Surface expected = Make(tw, th);
        Surface stretched = Make(tw, th);
        ASSERT_EQ(SDL_SoftStretchLinear(source.get(), &from, expected.get(), nullptr), 0);
        ASSERT_TRUE(StretchLinear(source.get(), from, stretched.get()));
        EXPECT_TRUE(Same(*expected, *stretched))
            << "kind " << kind << ", " << w << "x" << h << " to " << tw << "x" << th;
    }
}

}  // namespace
}  // namespace simmer
