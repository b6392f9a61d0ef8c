/*
 * Publishes the component's fields by name, works out its drawn size, and joins or leaves
 * WorldPass as it is enabled and disabled.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldPass.h"

namespace simmer {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type) {
    type.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("drawOrder", &SpriteRenderer::drawOrder)
        .FormerName("sortingOrder", "drawOrder")
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

Vec2 SpriteRenderer::WorldSize() const {
    if (!sprite) return {};
    const Vec2 scale = GetTransform().WorldScale();
    // Negative scale, as in a mirrored object, still gives a positive size: 10 pixels at scale -2
    // are 20 units.
    return {sprite->pixelSize.x * std::fabs(scale.x), sprite->pixelSize.y * std::fabs(scale.y)};
}

void SpriteRenderer::OnEnable() { WorldPass::Register(*this); }

void SpriteRenderer::OnDisable() { WorldPass::Unregister(*this); }

}  // namespace simmer
