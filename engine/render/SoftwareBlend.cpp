// Drawing done by hand on the software renderer's own ARGB8888 surface, where
// SDL's own is slow: see-through fills, and pictures copied at their own size.
// The copies give SDL's pixels exactly (its blended copy shifts where one
// would divide by 255; its tinted copy divides), four pixels at a time where
// the machine has the vector instructions for it.
#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// x / 255 rounded down, exact for every product of two channels.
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

#if defined(__SSE2__)
// Four pixels at a time: each half of two pixels widened to eight 16-bit channels
// (blue, green, red, alpha, twice).

// Each pixel's alpha over its four channels.
inline __m128i SpreadAlpha(__m128i channels) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(channels, 0xFF), 0xFF); }
inline __m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
inline __m128i Load(const Uint32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(Uint32* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline __m128i AlphaIs(__m128i pixels, int alpha) {
    return _mm_cmpeq_epi32(_mm_srli_epi32(pixels, 24), _mm_set1_epi32(alpha));
}
// 255 in the alpha channels, the colour ones kept from `channels`.
inline __m128i WithFullAlpha(__m128i channels) {
    return _mm_or_si128(_mm_and_si128(channels, _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1)),
                        _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
}
#endif

void BlendRow(const Uint32* source, Uint32* target, int count) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= count; x += 4) {
        const __m128i s = Load(source + x);
        const __m128i clear = AlphaIs(s, 0);
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        const __m128i opaque = AlphaIs(s, 255);
        if (_mm_movemask_epi8(opaque) == 0xFFFF) {
            Store(target + x, s);
            continue;
        }
        const __m128i d = Load(target + x);
        __m128i halves[2];
        for (int h = 0; h < 2; ++h) {
            const __m128i sh = h ? _mm_unpackhi_epi8(s, zero) : _mm_unpacklo_epi8(s, zero);
            const __m128i dh = h ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
            const __m128i a = SpreadAlpha(sh);
            halves[h] = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sh, WithFullAlpha(a)), 8),
                                      _mm_srli_epi16(_mm_mullo_epi16(dh, _mm_sub_epi16(_mm_set1_epi16(255), a)), 8));
        }
        __m128i out = _mm_packus_epi16(halves[0], halves[1]);
        out = _mm_or_si128(_mm_andnot_si128(clear, out), _mm_and_si128(clear, d));
        out = _mm_or_si128(_mm_andnot_si128(opaque, out), _mm_and_si128(opaque, s));
        Store(target + x, out);
    }
#endif
    for (; x < count; ++x) target[x] = Blended(source[x], target[x]);
}

void TintRow(const Uint32* source, Uint32* target, int count, SDL_Color tint, bool blend) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i t = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    for (; x + 4 <= count; x += 4) {
        const __m128i s = Load(source + x);
        if (blend && _mm_movemask_epi8(AlphaIs(s, 0)) == 0xFFFF) continue;
        const __m128i d = Load(target + x);
        __m128i halves[2];
        for (int h = 0; h < 2; ++h) {
            const __m128i sh = Div255(_mm_mullo_epi16(h ? _mm_unpackhi_epi8(s, zero) : _mm_unpacklo_epi8(s, zero), t));
            if (!blend) {
                halves[h] = sh;
                continue;
            }
            const __m128i dh = h ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
            const __m128i a = SpreadAlpha(sh);
            halves[h] = _mm_add_epi16(Div255(_mm_mullo_epi16(sh, WithFullAlpha(a))),
                                      Div255(_mm_mullo_epi16(dh, _mm_sub_epi16(_mm_set1_epi16(255), a))));
        }
        Store(target + x, _mm_packus_epi16(halves[0], halves[1]));
    }
#endif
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
#if defined(__SSE2__)
    // The same sums in 16-bit channels, four pixels at a time; the alpha is kept.
    const __m128i k = _mm_set1_epi16(static_cast<short>(keep));
    const auto part = [a](Uint8 channel) { return static_cast<short>(channel * a + 0x80); };
    const __m128i colour = _mm_set_epi16(0, part(c.r), part(c.g), part(c.b), 0, part(c.r), part(c.g), part(c.b));
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
#endif
    SDL_LockSurface(surface);
    for (int y = y0; y < y1; ++y) {
        Uint32* row = Row(*surface, y);
        int x = x0;
#if defined(__SSE2__)
        for (; x + 4 <= x1; x += 4) {
            const __m128i p = Load(row + x);
            __m128i halves[2];
            for (int h = 0; h < 2; ++h) {
                const __m128i v = _mm_add_epi16(
                    _mm_mullo_epi16(h ? _mm_unpackhi_epi8(p, zero) : _mm_unpacklo_epi8(p, zero), k), colour);
                halves[h] = _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
            }
            const __m128i out = _mm_packus_epi16(halves[0], halves[1]);
            Store(row + x, _mm_or_si128(_mm_andnot_si128(alpha, out), _mm_and_si128(alpha, p)));
        }
#endif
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
