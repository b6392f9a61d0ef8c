/*
 * Draws rectangles, pictures, discs and pies through an SDL renderer, with shortcuts for a
 * software target. BeginFrame() decides whether pictures may be copied by hand for this frame.
 * Clear() only notes a colour, and Ready() carries it out ahead of the first SDL drawing, or drops
 * it when that drawing hides the whole target. Turned fills and pies collect triangles in the
 * shared vertices buffer, which Geometry() draws and empties.
 */
#include "engine/render/DrawDevice.h"

#include <cmath>

namespace simmer {
namespace {
// See-through fills at least this large are blended by hand on a software target.
constexpr float kDirectFillPixels = 256 * 256;
}  // namespace

// A format without an alpha mask counts as opaque at once. Otherwise rows are read as 32-bit
// pixels, so the surface must have that size of pixel, and the search ends at the first one whose
// alpha is not full.
bool IsOpaque(SDL_Surface& surface) {
    if (!surface.format->Amask) return true;
    SDL_LockSurface(&surface);
    bool opaque = true;
    const Uint32 mask = surface.format->Amask;
    for (int y = 0; y < surface.h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + RowOffset(y, surface.pitch));
        for (int x = 0; x < surface.w; ++x) {
            if ((row[x] & mask) != mask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(&surface);
    return opaque;
}

int DrawDevice::Pixels(float logical) const { return static_cast<int>(std::lround(logical * scale)); }

// The edges are rounded, not the size, so rectangles that share an edge still meet. At scale 1, x
// = 10.4 and w = 20.3 give the edges 10 and 31, a width of 21, where rounding the width alone
// would give 20.
SDL_FRect DrawDevice::Snap(const SDL_FRect& r) const {
    const float x0 = std::round(r.x * scale);
    const float y0 = std::round(r.y * scale);
    const float x1 = std::round((r.x + r.w) * scale);
    const float y1 = std::round((r.y + r.h) * scale);
    constexpr float kBias = 1e-3f;  // keeps truncation from landing one pixel short
    return {(x0 + kBias) / scale, (y0 + kBias) / scale, (x1 - x0 + kBias) / scale, (y1 - y0 + kBias) / scale};
}

void DrawDevice::BeginFrame() {
    // Reset first, so that each early return leaves the frame on the texture path.
    byHand_ = false;
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    float sx = 0;
    float sy = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    // Logical units are the surface's pixels: what SDL would draw where is plain to see.
    byHand_ = sx == 1 && sy == 1 && viewport.x == 0 && viewport.y == 0 && viewport.w == surface->w &&
              viewport.h == surface->h && static_cast<float>(surface->w) == width &&
              static_cast<float>(surface->h) == height;
}

// Nothing is drawn yet; a second call before the first drawing just replaces the colour.
void DrawDevice::Clear(SDL_Color c) {
    clear_ = c;
    clearOwed_ = true;
}

// Carries out a clear still owed, so a frame in which nothing was drawn still shows the
// background.
void DrawDevice::EndFrame() { Ready(); }

void DrawDevice::Ready(const SDL_Rect* covered) {
    if (!clearOwed_) return;
    // The debt is settled whether the clear is done or skipped, since a clear after the first
    // drawing would wipe it out.
    clearOwed_ = false;
    // Under an opaque backdrop over the whole target the clear would never be seen.
    if (covered && surface && covered->x <= 0 && covered->y <= 0 && covered->x + covered->w >= surface->w &&
        covered->y + covered->h >= surface->h) {
        return;
    }
    SDL_SetRenderDrawColor(renderer, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer);
}

SDL_Rect DrawDevice::OutputRect(const SDL_FRect& r) const {
    float sx = 1;
    float sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    // Sizes are truncated but never below one pixel: a width of 0.4 at scale 1 still counts as 1.
    return {static_cast<int>(r.x * sx), static_cast<int>(r.y * sy), std::max(static_cast<int>(r.w * sx), 1),
            std::max(static_cast<int>(r.h * sy), 1)};
}

void DrawDevice::FillRect(const SDL_FRect& r, Color c, double angle, const SDL_FPoint* pivot) {
    SDL_Color s = ToSdl(c);
    if (angle != 0) {
        // Only the vertices added from here on are turned; the Geometry() call below draws
        // whatever the buffer holds, these included.
        const std::size_t from = vertices.size();
        AddQuad({r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}, s);
        TurnVertices(from, angle, pivot ? *pivot : SDL_FPoint{r.x + r.w / 2, r.y + r.h / 2});
        Geometry(nullptr);
        return;
    }
    // The limit is an area of 65536 units: a see-through 400 by 200 panel is blended by hand, a
    // 200 by 200 one goes through SDL.
    if (surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && s.a < 255 && r.w * r.h >= kDirectFillPixels) {
        // The blend mixes with what is already on the target, so the owed clear has to come first.
        Ready();
        BlendIntoTarget(r, s);
        return;
    }
    // Only an opaque fill may replace the clear; through a faded one the previous frame would
    // show.
    if (s.a == 255 && byHand_) {
        const SDL_Rect covered = OutputRect(r);
        Ready(&covered);
    } else {
        Ready();
    }
    SDL_SetRenderDrawColor(renderer, s.r, s.g, s.b, s.a);
    // Opaque fills skip blending: the software renderer's blended fill is several times slower.
    if (s.a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer, &r);
    // Blending is put back because the renderer keeps its draw mode, and the see-through fills
    // rely on it.
    if (s.a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// The texture is kept in the picture, which destroys it. After a failure it stays null, so the
// next call tries again.
SDL_Texture* DrawDevice::TextureOf(Picture& picture) {
    if (!picture.texture && picture.pixels) {
        picture.texture = SDL_CreateTextureFromSurface(renderer, picture.pixels.get());
        if (picture.texture) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    }
    return picture.texture;
}

void DrawDevice::Copy(Picture& picture, const SDL_Rect* source, const SDL_FRect& target, Color c, double angle,
                      SDL_RendererFlip flip, const SDL_FPoint* pivot) {
    const SDL_Color s = ToSdl(c);
    // Full-screen backdrops are opaque: copied without blending they cost a fraction.
    // (Turned pictures get see-through corners, so they always blend.)
    const bool plain = picture.opaque && s.a == 255 && angle == 0;
    // Turned or flipped pictures take the target as given, without snapping. A flip alone can
    // still be drawn unblended.
    if (angle != 0 || flip != SDL_FLIP_NONE) {
        SDL_Texture* texture = TextureOf(picture);
        if (!texture) return;
        Ready();
        // Tint, alpha and blend mode stay with the texture between draws, so they are set anew
        // each time.
        SDL_SetTextureColorMod(texture, s.r, s.g, s.b);
        SDL_SetTextureAlphaMod(texture, s.a);
        SDL_SetTextureBlendMode(texture, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // SDL takes the point from the target's corner.
        SDL_FPoint centre{target.w / 2, target.h / 2};
        // The pivot is a screen point: (110, 60) on a target at (100, 50) becomes (10, 10).
        if (pivot) centre = {pivot->x - target.x, pivot->y - target.y};
        SDL_RenderCopyExF(renderer, texture, source, &target, angle, &centre, flip);
        return;
    }
    // The plain copy where it will do: the software renderer's turning path is slower.
    const SDL_FRect snapped = Snap(target);
    if (snapped.w > 0 && snapped.h > 0) Put(picture, source, snapped, s, !plain);
}

// Tries the copy by hand first and falls back to the texture when the frame, the pixel format or
// CopyIntoTarget() rules it out.
void DrawDevice::Put(Picture& picture, const SDL_Rect* source, const SDL_FRect& target, SDL_Color tint, bool blend) {
    if (byHand_ && picture.pixels && picture.pixels->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // SDL keeps the part of the source inside the picture.
        const SDL_Rect whole = picture.Whole();
        SDL_Rect part = whole;
        // A source entirely outside the picture draws nothing.
        if (source && !SDL_IntersectRect(source, &whole, &part)) return;
        if (CopyIntoTarget(picture, part, target, tint, blend)) return;
    }
    SDL_Texture* texture = TextureOf(picture);
    if (!texture) return;
    Ready();
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(renderer, texture, source, &target);
}

void DrawDevice::Geometry(SDL_Texture* texture) {
    // With nothing gathered the owed clear stays owed, so a later backdrop can still replace it.
    if (vertices.empty()) return;
    Ready();
    if (texture) {
        // Vertex colours carry the tint; the texture's own modulation stays neutral.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    // Emptying keeps the vector's memory, so later batches reuse it. Without this the same
    // triangles would be drawn again with the next batch.
    vertices.clear();
}

void DrawDevice::TurnVertices(std::size_t from, double angle, SDL_FPoint pivot) {
    // Clockwise on a screen whose y runs downwards.
    const auto radians = static_cast<float>(angle) * math::kDegToRad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    for (std::size_t i = from; i < vertices.size(); ++i) {
        SDL_FPoint& p = vertices[i].position;
        const float x = p.x - pivot.x;
        const float y = p.y - pivot.y;
        // At 90 degrees c is 0 and s is 1, so a point 10 to the right of the pivot ends up 10
        // below it.
        p = {pivot.x + x * c - y * s, pivot.y + x * s + y * c};
    }
}

// Two triangles, a-b-c and a-c-d, share the diagonal from a to c, so the corners must be given in
// order around the shape.
void DrawDevice::AddQuad(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d, SDL_Color color) {
    AddVertex(a.x, a.y, color);
    AddVertex(b.x, b.y, color);
    AddVertex(c.x, c.y, color);
    AddVertex(a.x, a.y, color);
    AddVertex(c.x, c.y, color);
    AddVertex(d.x, d.y, color);
}

// A fan of separate triangles around the centre, three vertices each: 24 segments add 72. The last
// one ends at a full turn, which closes the circle.
void DrawDevice::AddDisc(float cx, float cy, float radius, SDL_Color color, int segments) {
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * kPi * i / segments;
        const float a1 = 2 * kPi * (i + 1) / segments;
        AddVertex(cx, cy, color);
        AddVertex(cx + std::cos(a0) * radius, cy + std::sin(a0) * radius, color);
        AddVertex(cx + std::cos(a1) * radius, cy + std::sin(a1) * radius, color);
    }
}

void DrawDevice::FillRadial(Picture* picture, const SDL_FRect& r, float fill, Color c, double angle,
                            const SDL_FPoint* pivot) {
    if (fill <= 0) return;
    // A full pie is the plain rectangle, so it takes the cheaper paths of Copy() and FillRect().
    if (fill >= 1) {
        if (picture)
            Copy(*picture, nullptr, r, c, angle, SDL_FLIP_NONE, pivot);
        else
            FillRect(r, c, angle, pivot);
        return;
    }
    const std::size_t from = vertices.size();
    const float hw = r.w / 2;
    const float hh = r.h / 2;
    const float cx = r.x + hw;
    const float cy = r.y + hh;
    // Angles on screen (y down, so increasing angles turn clockwise), starting straight up.
    const float start = -90;
    const float end = start + 360 * fill;
    std::vector<float> angles{start, end};
    // The outline bends at the rectangle's corners, so each corner inside the pie needs its own
    // cut; a triangle spanning one would slice it off. On a square with fill 0.5, the range -90 to
    // 90 takes in the corners at -45 and 45, which gives three triangles.
    for (float corner : {std::atan2(-hh, hw), std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw)}) {
        // atan2 gives the top left corner of a square as -135, which lies before the start; one
        // turn more makes it 225, its place in clockwise order.
        float a = corner * math::kRadToDeg;
        while (a < start) a += 360;
        if (a < end) angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    // Finds where a ray from the centre leaves the rectangle: the nearer of the vertical and
    // horizontal sides. On a 100 by 60 rectangle, straight up gives 30, the middle of the top
    // edge.
    auto boundary = [&](float degrees) {
        const float a = degrees * math::kDegToRad;
        const float dx = std::cos(a);
        const float dy = std::sin(a);
        // A ray parallel to a side never meets it; the huge distance lets the other side win and
        // avoids dividing by almost zero.
        const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f;
        const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f;
        const float t = std::min(tx, ty);
        return SDL_FPoint{cx + dx * t, cy + dy * t};
    };
    const SDL_Color color = ToSdl(c);
    // Picture coordinates come from the unturned rectangle, so this has to happen before
    // TurnVertices(); the picture then turns along with the pie.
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
    if (angle != 0) TurnVertices(from, angle, pivot ? *pivot : SDL_FPoint{cx, cy});
    Geometry(picture ? TextureOf(*picture) : nullptr);
}

}  // namespace simmer
