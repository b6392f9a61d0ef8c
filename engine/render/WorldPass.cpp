/*
 * Holds the registered sprites, lines and particle effects in one list and paints them onto the
 * device, bottom first. Draw and InDrawOrder both go through Sorted, which rebuilds the order on
 * each call, so a changed drawOrder takes effect without registering again. The kind stored with
 * an item at registration decides which type its component pointer is cast back to. World
 * positions, with y up, pass through ScreenOf to reach the device's y-down coordinates before any
 * culling or drawing.
 */
#include "engine/render/WorldPass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"

namespace simmer {
namespace {

// Must match the component's real type: the static_casts below trust it without a check.
enum Kind { kSprite, kLine, kParticles };

struct Drawables {
    DrawList list;
    std::vector<DrawList::Item> sorted;  // scratch, kept to spare allocations
};
RunLocal<Drawables> drawables;

// Anything that is neither sprite nor line is read as a particle effect, so a new kind needs its
// own case here and in Draw.
int SortingOrderOf(const DrawList::Item& item) {
    switch (item.kind) {
        case kSprite: return static_cast<const SpriteRenderer*>(item.component)->drawOrder;
        case kLine: return static_cast<const LineRenderer*>(item.component)->drawOrder;
        default: return static_cast<const ParticleEffect*>(item.component)->drawOrder;
    }
}

// The result refers to the shared scratch vector, which the next call overwrites: don't ask for
// the order again while still walking it.
const std::vector<DrawList::Item>& Sorted() {
    Drawables& d = *drawables;
    d.sorted = d.list.Ordered();
    // Stable: equal draw orders keep hierarchy order.
    std::stable_sort(d.sorted.begin(), d.sorted.end(), [](const DrawList::Item& a, const DrawList::Item& b) {
        return SortingOrderOf(a) < SortingOrderOf(b);
    });
    return d.sorted;
}

// Flips y, since SDL counts from the top: on a device 600 high, a camera y of 100 becomes 500.
SDL_FPoint ScreenOf(const DrawDevice& device, const Camera& camera, Vec2 world) {
    Vec2 p = camera.WorldToScreen(world);
    return {p.x, device.height - p.y};
}

// Tests the square of half-width radius around the centre. Touching an edge still counts as
// visible: centre.x -10 with radius 10 gives 0, which is not below 0.
bool OffScreen(const DrawDevice& device, SDL_FPoint centre, float radius) {
    return centre.x + radius < 0 || centre.y + radius < 0 || centre.x - radius > device.width ||
           centre.y - radius > device.height;
}

void DrawSprite(DrawDevice& device, TextureCache& textures, const Camera& camera, SpriteRenderer& renderer) {
    if (!renderer.sprite || renderer.color.a <= 0) return;
    const MaterialProperties& block = renderer.Properties();
    const bool outline = block.GetFloat("_Outline") > 0.5f && block.GetFloat("_OutlineSize", 1) > 0;
    TextureCache::Entry* entry = textures.PictureOf(renderer.sprite, outline);
    if (!entry) return;
    const Transform& transform = renderer.GetTransform();
    const float ppu = camera.PixelsPerUnit();
    const Vec2 scale = transform.WorldScale();
    const Vec2 size = renderer.WorldSize() * ppu;
    const SDL_FPoint centre = ScreenOf(device, camera, transform.Position());
    // Only the horizontal scale widens the outline; fabs keeps the width positive when a negative
    // scale mirrors the sprite.
    const float outlineSize = outline ? block.GetFloat("_OutlineSize", 1) * ppu * std::fabs(scale.x) : 0;
    // Half of width plus height is never less than half the diagonal, so the test holds at any
    // rotation: 30 by 40 gives 35, while a corner lies 25 from the centre.
    if (OffScreen(device, centre, (size.x + size.y) / 2 + outlineSize)) return;
    const SDL_FRect target{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    const double angle = -transform.Rotation();  // ours turns anticlockwise, SDL's clockwise
    int flip = SDL_FLIP_NONE;
    // A negative scale mirrors as well, so together with flipX the two cancel out.
    if (renderer.flipX != (scale.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
    if (renderer.flipY != (scale.y < 0)) flip |= SDL_FLIP_VERTICAL;
    const bool turned = angle != 0 || flip != SDL_FLIP_NONE;
    // A picture at the size it is drawn: whole pixels as a plain copy is snapped to, or as
    // SDL turns it.
    auto pixelsOf = [&](const SDL_FRect& rect) {
        // Callers read only w and h, so the corner can stay at zero.
        if (turned) return SDL_Rect{0, 0, device.Pixels(rect.w), device.Pixels(rect.h)};
        return device.OutputRect(device.Snap(rect));
    };
    // The outline is the silhouette drawn twelve times around a circle, 30 degrees apart; step 3,
    // for instance, shifts it by outlineSize along y alone. It has to come before the sprite,
    // which then covers the middle.
    if (outline && entry->silhouette.pixels) {
        Color c = block.GetColor("_OutlineColor", {1, 1, 1, 1});
        // Lets the outline fade along with its sprite.
        c.a *= renderer.color.a;
        constexpr int kSteps = 12;
        for (int i = 0; i < kSteps; ++i) {
            const float a = 2 * kPi * i / kSteps;
            SDL_FRect shifted = target;
            shifted.x += std::cos(a) * outlineSize;
            shifted.y += std::sin(a) * outlineSize;
            const SDL_Rect pixels = pixelsOf(shifted);
            device.Copy(*textures.At(entry->silhouette, nullptr, pixels.w, pixels.h).picture, nullptr, shifted, c,
                        angle, static_cast<SDL_RendererFlip>(flip));
        }
    }
    const SDL_Rect pixels = pixelsOf(target);
    device.Copy(*textures.At(*renderer.sprite, *entry, pixels.w, pixels.h).picture, nullptr, target, renderer.color,
                angle, static_cast<SDL_RendererFlip>(flip));
}

void DrawLine(DrawDevice& device, const Camera& camera, const LineRenderer& line) {
    if (line.points.size() < 2 || line.width <= 0 || line.color.a <= 0) return;
    const SDL_Color color = ToSdl(line.color);
    const float half = line.width * camera.PixelsPerUnit() / 2;
    std::vector<SDL_FPoint> points;
    // Converted up front, so that neighbouring segments share exactly the same end points.
    for (Vec2 p : line.WorldPoints()) points.push_back(ScreenOf(device, camera, p));
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const SDL_FPoint a = points[i];
        const SDL_FPoint b = points[i + 1];
        const float dx = b.x - a.x;
        const float dy = b.y - a.y;
        const float length = std::hypot(dx, dy);
        // Too short to have a direction, and dividing by its length could give infinities or NaN.
        // No joint is lost, as the segment before has already placed a disc here.
        if (length < 1e-4f) continue;
        // The segment's normal, half a line width long. From (0,0) to (10,0) with half = 2 it is
        // (0,2), so the quad spans y from -2 to 2.
        const float nx = -dy / length * half;
        const float ny = dx / length * half;
        device.AddQuad({a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}, color);
        // Round joints, so bends have no notches.
        if (i + 2 < points.size()) device.AddDisc(b.x, b.y, half, color, 12);
    }
    device.Geometry(nullptr);
}

}  // namespace

void WorldPass::DrawParticles(DrawDevice& device, TextureCache& textures, const ParticleEffect& effect,
                              const Camera* camera, Color tint) {
    if (effect.Particles().empty()) return;
    SDL_Texture* texture = nullptr;
    if (effect.sprite) {
        if (TextureCache::Entry* entry = textures.PictureOf(effect.sprite)) texture = device.TextureOf(entry->picture);
    }
    // Reached without a sprite, and also when the sprite has no picture or texture to offer.
    if (!texture) texture = textures.Dot();
    if (!texture) return;
    // Without a camera the size is already in screen units, hence the factor 1.
    const float half = effect.size * (camera ? camera->PixelsPerUnit() : 1) / 2;
    for (const ParticleEffect::Particle& p : effect.Particles()) {
        const SDL_FPoint c = camera ? ScreenOf(device, *camera, p.position)
                                    : SDL_FPoint{p.position.x, device.height - p.position.y};
        // Particles are drawn as unrotated squares, so half a side is radius enough.
        if (OffScreen(device, c, half)) continue;
        Color own = effect.ColorOf(p);
        const SDL_Color color = ToSdl({own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a});
        // Two triangles sharing the diagonal from top left to bottom right, each corner carrying
        // its texture coordinate.
        device.AddVertex(c.x - half, c.y - half, color, 0, 0);
        device.AddVertex(c.x + half, c.y - half, color, 1, 0);
        device.AddVertex(c.x + half, c.y + half, color, 1, 1);
        device.AddVertex(c.x - half, c.y - half, color, 0, 0);
        device.AddVertex(c.x + half, c.y + half, color, 1, 1);
        device.AddVertex(c.x - half, c.y + half, color, 0, 1);
    }
    device.Geometry(texture);
}

// The overload chosen fixes the tag, which keeps kind and type in step.
void WorldPass::Register(SpriteRenderer& sprite) { drawables->list.Add(sprite, kSprite); }
void WorldPass::Register(LineRenderer& line) { drawables->list.Add(line, kLine); }
void WorldPass::Register(ParticleEffect& effect) { drawables->list.Add(effect, kParticles); }
void WorldPass::Unregister(Component& drawable) { drawables->list.Remove(drawable); }

// Builds its own vector, so the result stays intact when the scratch order is next rebuilt.
std::vector<Component*> WorldPass::InDrawOrder() {
    std::vector<Component*> order;
    for (const DrawList::Item& item : Sorted()) order.push_back(item.component);
    return order;
}

// Each item paints over those before it. Items hold raw pointers, so a component must be
// unregistered before it is destroyed.
void WorldPass::Draw(DrawDevice& device, TextureCache& textures, const Camera& camera) {
    for (const DrawList::Item& item : Sorted()) {
        switch (item.kind) {
            case kSprite: DrawSprite(device, textures, camera, *static_cast<SpriteRenderer*>(item.component)); break;
            case kLine: DrawLine(device, camera, *static_cast<const LineRenderer*>(item.component)); break;
            default: {
                const auto& effect = *static_cast<const ParticleEffect*>(item.component);
                // One inside a canvas is drawn by its canvas, in screen units.
                if (!effect.GetTransform().IsLaidOut()) DrawParticles(device, textures, effect, &camera);
                break;
            }
        }
    }
}

}  // namespace simmer
