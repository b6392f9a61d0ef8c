#include "engine/render/DrawDevice.h"

#include <cmath>

namespace simmer {
namespace {
// See-through fills at least this large are blended by hand on a software target.
constexpr float kDirectFillPixels = 256 * 256;
}  // namespace

int DrawDevice::Pixels(float logical) const { return static_cast<int>(std::lround(logical * scale)); }

SDL_FRect DrawDevice::Snap(const SDL_FRect& r) const {
    const float x0 = std::round(r.x * scale);
    const float y0 = std::round(r.y * scale);
    const float x1 = std::round((r.x + r.w) * scale);
    const float y1 = std::round((r.y + r.h) * scale);
    constexpr float kBias = 1e-3f;  // keeps truncation from landing one pixel short
    return {(x0 + kBias) / scale, (y0 + kBias) / scale, (x1 - x0 + kBias) / scale, (y1 - y0 + kBias) / scale};
}

void DrawDevice::FillRect(const SDL_FRect& r, Color c) {
    SDL_Color s = ToSdl(c);
    if (surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && s.a < 255 && r.w * r.h >= kDirectFillPixels) {
        BlendIntoTarget(r, s);
        return;
    }
    SDL_SetRenderDrawColor(renderer, s.r, s.g, s.b, s.a);
    // Opaque fills skip blending: the software renderer's blended fill is several times slower.
    if (s.a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer, &r);
    if (s.a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void DrawDevice::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, Color c, double angle,
                      SDL_RendererFlip flip, bool opaque) {
    SDL_Color s = ToSdl(c);
    SDL_SetTextureColorMod(texture, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(texture, s.a);
    // Full-screen backdrops are opaque: copied without blending they cost a fraction.
    // (Turned pictures get see-through corners, so they always blend.)
    const bool plain = opaque && s.a == 255 && angle == 0;
    SDL_SetTextureBlendMode(texture, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The plain copy where it will do: the software renderer's turning path is slower.
    if (angle != 0 || flip != SDL_FLIP_NONE) {
        SDL_RenderCopyExF(renderer, texture, source, &target, angle, nullptr, flip);
        return;
    }
    const SDL_FRect snapped = Snap(target);
    if (snapped.w > 0 && snapped.h > 0) SDL_RenderCopyF(renderer, texture, source, &snapped);
}

void DrawDevice::Geometry(SDL_Texture* texture) {
    if (vertices.empty()) return;
    if (texture) {
        // Vertex colours carry the tint; the texture's own modulation stays neutral.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    vertices.clear();
}

void DrawDevice::AddQuad(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d, SDL_Color color) {
    AddVertex(a.x, a.y, color);
    AddVertex(b.x, b.y, color);
    AddVertex(c.x, c.y, color);
    AddVertex(a.x, a.y, color);
    AddVertex(c.x, c.y, color);
    AddVertex(d.x, d.y, color);
}

void DrawDevice::AddDisc(float cx, float cy, float radius, SDL_Color color, int segments) {
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * kPi * i / segments;
        const float a1 = 2 * kPi * (i + 1) / segments;
        AddVertex(cx, cy, color);
        AddVertex(cx + std::cos(a0) * radius, cy + std::sin(a0) * radius, color);
        AddVertex(cx + std::cos(a1) * radius, cy + std::sin(a1) * radius, color);
    }
}

void DrawDevice::FillRadial(SDL_Texture* texture, const SDL_FRect& r, float fill, Color c) {
    if (fill <= 0) return;
    if (fill >= 1) {
        if (texture)
            Copy(texture, nullptr, r, c);
        else
            FillRect(r, c);
        return;
    }
    const float hw = r.w / 2;
    const float hh = r.h / 2;
    const float cx = r.x + hw;
    const float cy = r.y + hh;
    // Angles on screen (y down, so increasing angles turn clockwise), starting straight up.
    const float start = -90;
    const float end = start + 360 * fill;
    std::vector<float> angles{start, end};
    for (float corner : {std::atan2(-hh, hw), std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw)}) {
        float a = corner * math::kRadToDeg;
        while (a < start) a += 360;
        if (a < end) angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    auto boundary = [&](float degrees) {
        const float a = degrees * math::kDegToRad;
        const float dx = std::cos(a);
        const float dy = std::sin(a);
        const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f;
        const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f;
        const float t = std::min(tx, ty);
        return SDL_FPoint{cx + dx * t, cy + dy * t};
    };
    const SDL_Color color = ToSdl(c);
    auto uv = [&](SDL_FPoint p) { return SDL_FPoint{(p.x - r.x) / r.w, (p.y - r.y) / r.h}; };
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        SDL_FPoint p0 = boundary(angles[i]);
        SDL_FPoint p1 = boundary(angles[i + 1]);
        SDL_FPoint u0 = uv(p0);
        SDL_FPoint u1 = uv(p1);
        AddVertex(cx, cy, color, 0.5f, 0.5f);
        AddVertex(p0.x, p0.y, color, u0.x, u0.y);
        AddVertex(p1.x, p1.y, color, u1.x, u1.y);
    }
    Geometry(texture);
}

}  // namespace simmer
