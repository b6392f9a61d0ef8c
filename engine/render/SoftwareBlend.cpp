// See-through fills blended straight into the software renderer's surface:
// SDL's own blended fill is several times slower.
#include <algorithm>
#include <cmath>

#include "engine/render/DrawDevice.h"

namespace simmer {
namespace {

// One ARGB8888 pixel under a colour whose share is premultiplied: red and blue share a
// word (16 bits each), every sum stays below 255 * 255 and cannot spill into the next lane.
inline Uint32 BlendPixel(Uint32 p, Uint32 keep, Uint32 sourceRB, Uint32 sourceG) {
    Uint32 rb = (p & 0x00FF00FFu) * keep + sourceRB;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;  // each lane / 255, rounded
    Uint32 g = ((p >> 8) & 0xFFu) * keep + sourceG;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    return (p & 0xFF000000u) | rb | (g << 8);
}

}  // namespace

void DrawDevice::BlendIntoTarget(const SDL_FRect& r, SDL_Color c) {
    if (c.a == 0) return;
    SDL_RenderFlush(renderer);  // what is queued lies below
    // Logical units to the surface's pixels, through the letterboxed viewport.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    float sx = 1;
    float sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    auto px = [&](float x) { return static_cast<int>(std::lround((viewport.x + x) * sx)); };
    auto py = [&](float y) { return static_cast<int>(std::lround((viewport.y + y) * sy)); };
    const int x0 = std::max({px(r.x), px(0), 0});
    const int y0 = std::max({py(r.y), py(0), 0});
    const int x1 = std::min({px(r.x + r.w), px(width), surface->w});
    const int y1 = std::min({py(r.y + r.h), py(height), surface->h});
    if (x0 >= x1 || y0 >= y1) return;
    const Uint32 a = c.a;
    const Uint32 keep = 255 - a;
    const Uint32 sourceRB = ((Uint32{c.r} << 16) | c.b) * a + 0x00800080u;
    const Uint32 sourceG = Uint32{c.g} * a + 0x80u;
    SDL_LockSurface(surface);
    for (int y = y0; y < y1; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + RowOffset(y, surface->pitch));
        int x = x0;
        // Runs of eight with a fixed count, which the compiler turns into vector code.
        for (; x + 8 <= x1; x += 8) {
            Uint32* run = row + x;
            for (int k = 0; k < 8; ++k) run[k] = BlendPixel(run[k], keep, sourceRB, sourceG);
        }
        for (; x < x1; ++x) row[x] = BlendPixel(row[x], keep, sourceRB, sourceG);
    }
    SDL_UnlockSurface(surface);
}

}  // namespace simmer
