// Drawing done by hand on the software renderer's own ARGB8888 surface, where
// SDL's own is slow: see-through fills, and pictures copied at their own size.
// The copies give the pixels of SDL's blitters on the desktop (its blended copy
// shifts where one would divide by 255; its tinted copy divides), four pixels at
// a time where the processor has the vector instructions for it.
#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON) && defined(__aarch64__)
#include <arm_neon.h>
#define SIMMER_NEON 1
#endif

#include "engine/render/DrawDevice.h"
#include "engine/render/PixelRows.h"

namespace simmer {
namespace pixel_rows {
namespace {

// One ARGB8888 pixel under a colour whose share is premultiplied: red and blue share a
// word (16 bits each), every sum stays below 255 * 255 and cannot spill into the next lane.
inline Uint32 VeilPixel(Uint32 p, Uint32 keep, Uint32 sourceRB, Uint32 sourceG) {
    Uint32 rb = (p & 0x00FF00FFu) * keep + sourceRB;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;  // each lane / 255, rounded
    Uint32 g = ((p >> 8) & 0xFFu) * keep + sourceG;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    return (p & 0xFF000000u) | rb | (g << 8);
}
// A colour's share in each lane, rounded: channel * alpha + 128.
inline Uint32 VeilRB(SDL_Color c) { return ((Uint32{c.r} << 16) | c.b) * c.a + 0x00800080u; }
inline Uint32 VeilG(SDL_Color c) { return Uint32{c.g} * c.a + 0x80u; }

inline SDL_Color Channels(Pixel p) {
    return {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p), static_cast<Uint8>(p >> 24)};
}

// x / 255 rounded down, exact for every product of two channels.
inline Uint32 Div255(Uint32 x) { return (x + 1 + (x >> 8)) >> 8; }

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
#elif defined(SIMMER_NEON)
// Four pixels at a time: the channels multiplied as bytes into 16-bit products, two pixels
// a half, and narrowed back.

// Each pixel's alpha (one to a lane) over its colour channels, and 255 over its alpha.
inline uint8x16_t AlphaShare(uint32x4_t alpha) {
    return vreinterpretq_u8_u32(vorrq_u32(vmulq_n_u32(alpha, 0x00010101u), vdupq_n_u32(0xFF000000u)));
}
// 255 - alpha over all four channels.
inline uint8x16_t TargetShare(uint32x4_t alpha) {
    return vreinterpretq_u8_u32(vmulq_n_u32(vsubq_u32(vdupq_n_u32(255), alpha), 0x01010101u));
}
inline uint8x8_t Div255(uint16x8_t x) { return vshrn_n_u16(vaddq_u16(vaddq_u16(x, vdupq_n_u16(1)), vshrq_n_u16(x, 8)), 8); }
#endif

}  // namespace

Pixel Blended(Pixel s, Pixel d) {
    // Each channel s * a / 256 + d * (255 - a) / 256, alpha with 255 for a; see-through
    // pixels leave the target alone and opaque ones replace it.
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

Pixel Tinted(Pixel s, Pixel d, Pixel tinted, bool blend) {
    const SDL_Color tint = Channels(tinted);
    // Each channel times its tint / 255, alpha times the tint's alpha / 255; blended, the
    // colour is then premultiplied and the target kept by (255 - alpha) / 255.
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

Pixel Veiled(Pixel p, Pixel colour) {
    const SDL_Color c = Channels(colour);
    return VeilPixel(p, 255u - c.a, VeilRB(c), VeilG(c));
}

void BlendRow(const Pixel* source, Pixel* target, int count) {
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
#elif defined(SIMMER_NEON)
    for (; x + 4 <= count; x += 4) {
        const uint32x4_t s = vld1q_u32(source + x);
        const uint32x4_t a = vshrq_n_u32(s, 24);
        if (vmaxvq_u32(a) == 0) continue;
        if (vminvq_u32(a) == 255) {
            vst1q_u32(target + x, s);
            continue;
        }
        const uint32x4_t d = vld1q_u32(target + x);
        const uint8x16_t sb = vreinterpretq_u8_u32(s);
        const uint8x16_t db = vreinterpretq_u8_u32(d);
        const uint8x16_t share = AlphaShare(a);
        const uint8x16_t keep = TargetShare(a);
        // Each term shifted down alone, as SDL's blend has it: the sum stays below 255.
        const uint8x8_t low = vadd_u8(vshrn_n_u16(vmull_u8(vget_low_u8(sb), vget_low_u8(share)), 8),
                                      vshrn_n_u16(vmull_u8(vget_low_u8(db), vget_low_u8(keep)), 8));
        const uint8x8_t high =
            vadd_u8(vshrn_n_u16(vmull_high_u8(sb, share), 8), vshrn_n_u16(vmull_high_u8(db, keep), 8));
        uint32x4_t out = vreinterpretq_u32_u8(vcombine_u8(low, high));
        out = vbslq_u32(vceqq_u32(a, vdupq_n_u32(0)), d, out);
        out = vbslq_u32(vceqq_u32(a, vdupq_n_u32(255)), s, out);
        vst1q_u32(target + x, out);
    }
#endif
    for (; x < count; ++x) target[x] = Blended(source[x], target[x]);
}

void TintRow(const Pixel* source, Pixel* target, int count, Pixel tinted, bool blend) {
    [[maybe_unused]] const SDL_Color tint = Channels(tinted);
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
#elif defined(SIMMER_NEON)
    const uint8x8_t t = vreinterpret_u8_u32(vdup_n_u32(tinted));
    for (; x + 4 <= count; x += 4) {
        const uint32x4_t s = vld1q_u32(source + x);
        if (blend && vmaxvq_u32(vshrq_n_u32(s, 24)) == 0) continue;
        const uint8x16_t sb = vreinterpretq_u8_u32(s);
        const uint8x16_t tinted = vcombine_u8(Div255(vmull_u8(vget_low_u8(sb), t)), Div255(vmull_u8(vget_high_u8(sb), t)));
        if (!blend) {
            vst1q_u32(target + x, vreinterpretq_u32_u8(tinted));
            continue;
        }
        const uint32x4_t a = vshrq_n_u32(vreinterpretq_u32_u8(tinted), 24);
        const uint8x16_t share = AlphaShare(a);
        const uint8x16_t keep = TargetShare(a);
        const uint8x16_t db = vreinterpretq_u8_u32(vld1q_u32(target + x));
        // Each term divided alone: the sum stays at most 255.
        const uint8x8_t low = vadd_u8(Div255(vmull_u8(vget_low_u8(tinted), vget_low_u8(share))),
                                      Div255(vmull_u8(vget_low_u8(db), vget_low_u8(keep))));
        const uint8x8_t high = vadd_u8(Div255(vmull_high_u8(tinted, share)), Div255(vmull_high_u8(db, keep)));
        vst1q_u32(target + x, vreinterpretq_u32_u8(vcombine_u8(low, high)));
    }
#endif
    for (; x < count; ++x) target[x] = Tinted(source[x], target[x], tinted, blend);
}

void VeilRow(Pixel* row, int count, Pixel veil) {
    const SDL_Color c = Channels(veil);
    const Uint32 a = c.a;
    const Uint32 keep = 255 - a;
    int x = 0;
#if defined(__SSE2__)
    // The same sums in 16-bit channels, four pixels at a time; the alpha is kept.
    const __m128i k = _mm_set1_epi16(static_cast<short>(keep));
    const auto part = [a](Uint8 channel) { return static_cast<short>(channel * a + 0x80); };
    const __m128i colour = _mm_set_epi16(0, part(c.r), part(c.g), part(c.b), 0, part(c.r), part(c.g), part(c.b));
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= count; x += 4) {
        const __m128i p = Load(row + x);
        __m128i halves[2];
        for (int h = 0; h < 2; ++h) {
            const __m128i v =
                _mm_add_epi16(_mm_mullo_epi16(h ? _mm_unpackhi_epi8(p, zero) : _mm_unpacklo_epi8(p, zero), k), colour);
            halves[h] = _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
        }
        const __m128i out = _mm_packus_epi16(halves[0], halves[1]);
        Store(row + x, _mm_or_si128(_mm_andnot_si128(alpha, out), _mm_and_si128(alpha, p)));
    }
#elif defined(SIMMER_NEON)
    const auto part = [a](Uint8 channel) { return static_cast<uint16_t>(channel * a + 0x80); };
    const uint16_t parts[8] = {part(c.b), part(c.g), part(c.r), 0, part(c.b), part(c.g), part(c.r), 0};
    const uint16x8_t colour = vld1q_u16(parts);
    const uint8x16_t k = vdupq_n_u8(static_cast<uint8_t>(keep));
    const uint32x4_t alpha = vdupq_n_u32(0xFF000000u);
    for (; x + 4 <= count; x += 4) {
        const uint32x4_t p = vld1q_u32(row + x);
        const uint8x16_t pb = vreinterpretq_u8_u32(p);
        const uint16x8_t low = vmlal_u8(colour, vget_low_u8(pb), vget_low_u8(k));
        const uint16x8_t high = vmlal_high_u8(colour, pb, k);
        // (v + v / 256) / 256 in each channel, as the single pixel has it.
        const uint8x16_t out = vcombine_u8(vshrn_n_u16(vsraq_n_u16(low, low, 8), 8), vshrn_n_u16(vsraq_n_u16(high, high, 8), 8));
        vst1q_u32(row + x, vbslq_u32(alpha, p, vreinterpretq_u32_u8(out)));
    }
#endif
    const Uint32 sourceRB = VeilRB(c);
    const Uint32 sourceG = VeilG(c);
    for (; x < count; ++x) row[x] = VeilPixel(row[x], keep, sourceRB, sourceG);
}

}  // namespace pixel_rows

namespace {

pixel_rows::Pixel Packed(SDL_Color c) {
    return (Uint32{c.a} << 24) | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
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
    SDL_LockSurface(surface);
    for (int y = y0; y < y1; ++y) pixel_rows::VeilRow(Row(*surface, y) + x0, x1 - x0, Packed(c));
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
            pixel_rows::TintRow(in, out, w, Packed(tint), blend);
        else if (blend)
            pixel_rows::BlendRow(in, out, w);
        else
            std::memcpy(out, in, static_cast<std::size_t>(w) * sizeof(Uint32));
    }
    SDL_UnlockSurface(surface);
    SDL_UnlockSurface(&from);
    return true;
}

}  // namespace simmer
