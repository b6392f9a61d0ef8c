// Drawing done by hand on the software renderer's own ARGB8888 surface, where
// SDL's own is slow: see-through fills, and pictures copied at their own size.
// The copies give SDL's pixels exactly (its blended copy shifts where one
// would divide by 255; its tinted copy divides), four pixels at a time.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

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

// Four pixels, and their sixteen channels as two halves of eight (blue, green, red,
// alpha, in memory order).
using Pixels4 = Uint32 __attribute__((vector_size(16)));
using Bytes16 = Uint8 __attribute__((vector_size(16)));
using Bytes8 = Uint8 __attribute__((vector_size(8)));
using Channels8 = Uint16 __attribute__((vector_size(16)));

inline Channels8 Low(Pixels4 p) {
    const auto b = std::bit_cast<Bytes16>(p);
    return __builtin_convertvector(__builtin_shufflevector(b, b, 0, 1, 2, 3, 4, 5, 6, 7), Channels8);
}
inline Channels8 High(Pixels4 p) {
    const auto b = std::bit_cast<Bytes16>(p);
    return __builtin_convertvector(__builtin_shufflevector(b, b, 8, 9, 10, 11, 12, 13, 14, 15), Channels8);
}
inline Pixels4 Join(Channels8 low, Channels8 high) {
    const Bytes8 l = __builtin_convertvector(low, Bytes8);
    const Bytes8 h = __builtin_convertvector(high, Bytes8);
    const Bytes16 b = __builtin_shufflevector(l, h, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    return std::bit_cast<Pixels4>(b);
}
inline Pixels4 Load(const Uint32* p) {
    Pixels4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store(Uint32* p, Pixels4 v) { std::memcpy(p, &v, sizeof v); }

// x / 255 rounded down, exact for every product of two channels.
inline Channels8 Div255(Channels8 x) { return (x + 1 + (x >> 8)) >> 8; }
inline Uint32 Div255(Uint32 x) { return (x + 1 + (x >> 8)) >> 8; }

// SDL's blend of a picture with its own alpha and no tint: each channel
// s * a / 256 + d * (255 - a) / 256, alpha with 255 for a; see-through pixels leave
// the target alone and opaque ones replace it.
Uint32 Blended(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const Uint32 share = shift == 24 ? 255 : a;
        out |= ((((s >> shift) & 0xFFu) * share >> 8) + (((d >> shift) & 0xFFu) * (255 - a) >> 8)) << shift;
    }
    return out;
}

void BlendRow(const Uint32* source, Uint32* target, int count) {
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const Pixels4 s = Load(source + x);
        const Uint32 any = s[0] | s[1] | s[2] | s[3];
        const Uint32 all = s[0] & s[1] & s[2] & s[3];
        if (any >> 24 == 0) continue;  // see-through: nothing to do
        if (all >> 24 == 255) {
            Store(target + x, s);
            continue;
        }
        const Pixels4 d = Load(target + x);
        const Pixels4 a = s >> 24;
        const Pixels4 share = (a * 0x010101u) | 0xFF000000u;
        const Pixels4 keep = (255u - a) * 0x01010101u;
        const Channels8 low = ((Low(s) * Low(share)) >> 8) + ((Low(d) * Low(keep)) >> 8);
        const Channels8 high = ((High(s) * High(share)) >> 8) + ((High(d) * High(keep)) >> 8);
        Pixels4 out = Join(low, high);
        out = a == 0 ? d : out;
        out = a == 255 ? s : out;
        Store(target + x, out);
    }
    for (; x < count; ++x) target[x] = Blended(source[x], target[x]);
}

// SDL's tinted copy: each channel times its tint / 255, alpha times the tint's alpha / 255;
// blended, the colour is then premultiplied and the target kept by (255 - alpha) / 255.
Uint32 Tinted(Uint32 s, Uint32 d, SDL_Color tint, bool blend) {
    const Uint32 a = Div255((s >> 24) * tint.a);
    Uint32 r = Div255(((s >> 16) & 0xFFu) * tint.r);
    Uint32 g = Div255(((s >> 8) & 0xFFu) * tint.g);
    Uint32 b = Div255((s & 0xFFu) * tint.b);
    if (blend) {
        const Uint32 keep = 255 - a;
        r = Div255(r * a) + Div255(((d >> 16) & 0xFFu) * keep);
        g = Div255(g * a) + Div255(((d >> 8) & 0xFFu) * keep);
        b = Div255(b * a) + Div255((d & 0xFFu) * keep);
        return ((a + Div255((d >> 24) * keep)) << 24) | (r << 16) | (g << 8) | b;
    }
    return (a << 24) | (r << 16) | (g << 8) | b;
}

inline Channels8 TintedHalf(Channels8 s, Channels8 d, Channels8 tint, bool blend) {
    s = Div255(s * tint);
    if (!blend) return s;
    const Channels8 alpha = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7);
    constexpr Channels8 alphaLanes = {0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF};
    const Channels8 share = (alpha & ~alphaLanes) | (255 & alphaLanes);
    return Div255(s * share) + Div255((255 - alpha) * d);
}

void TintRow(const Uint32* source, Uint32* target, int count, SDL_Color tint, bool blend) {
    const Channels8 t = {tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a};
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const Pixels4 s = Load(source + x);
        if (blend && (s[0] | s[1] | s[2] | s[3]) >> 24 == 0) continue;
        const Pixels4 d = Load(target + x);
        Store(target + x, Join(TintedHalf(Low(s), Low(d), t, blend), TintedHalf(High(s), High(d), t, blend)));
    }
    for (; x < count; ++x) target[x] = Tinted(source[x], target[x], tint, blend);
}

Uint32* Row(SDL_Surface& surface, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + RowOffset(y, surface.pitch));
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
        Uint32* row = Row(*surface, y);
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

bool DrawDevice::CopyIntoTarget(const Picture& picture, const SDL_Rect& source, const SDL_FRect& target, SDL_Color tint,
                                bool blend) {
    // As SDL has it: nothing unless the rectangle meets the screen, then whole pixels, truncated.
    if (target.w <= 0 || target.h <= 0 || std::max(target.x, 0.0f) >= std::min(target.x + target.w, width) ||
        std::max(target.y, 0.0f) >= std::min(target.y + target.h, height)) {
        return true;
    }
    const SDL_Rect to = OutputRect(target);
    if (to.w != source.w || to.h != source.h) return false;  // a stretch: SDL's
    // Clipped to the surface, the source moved along with the target's edge.
    int sx = source.x;
    int sy = source.y;
    int w = source.w;
    int h = source.h;
    int dx = to.x;
    int dy = to.y;
    if (dx < 0) {
        w += dx;
        sx -= dx;
        dx = 0;
    }
    if (dy < 0) {
        h += dy;
        sy -= dy;
        dy = 0;
    }
    w = std::min(w, surface->w - dx);
    h = std::min(h, surface->h - dy);
    if (w <= 0 || h <= 0) return true;
    const SDL_Rect covered{dx, dy, w, h};
    Ready(blend ? nullptr : &covered);
    SDL_RenderFlush(renderer);  // what is queued lies below
    SDL_Surface& from = *picture.pixels;
    const bool tinted = (tint.r & tint.g & tint.b & tint.a) != 255;
    SDL_LockSurface(&from);
    SDL_LockSurface(surface);
    for (int y = 0; y < h; ++y) {
        const Uint32* in = Row(from, sy + y) + sx;
        Uint32* out = Row(*surface, dy + y) + dx;
        if (tinted)
            TintRow(in, out, w, tint, blend);
        else if (blend)
            BlendRow(in, out, w);
        else
            std::memcpy(out, in, static_cast<std::size_t>(w) * sizeof(Uint32));
    }
    SDL_UnlockSurface(surface);
    SDL_UnlockSurface(&from);
    return true;
}

}  // namespace simmer
