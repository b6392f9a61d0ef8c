/*
 * Switches a sprite's outline on while the component is enabled and off when it is disabled. The
 * settings are written again on each update, so changes to color or outlineSize show while it
 * runs.
 */
#include "game/restaurant/SpriteOutline.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/SpriteRenderer.h"

namespace simmer {

void SpriteOutline::Describe(TypeBuilder<SpriteOutline>& type) {
    type.Field("color", &SpriteOutline::color).Field("outlineSize", &SpriteOutline::outlineSize);
}

void SpriteOutline::OnEnable() {
    spriteRenderer = GetComponent<SpriteRenderer>();
    UpdateOutline(true);
}

void SpriteOutline::Update() { UpdateOutline(true); }

void SpriteOutline::OnDisable() { UpdateOutline(false); }

void SpriteOutline::UpdateOutline(bool outline) {
    SpriteRenderer* renderer = spriteRenderer.Get();
    if (!renderer) return;
    MaterialProperties block;
    // Reading the current properties first keeps the values set by others when the block is
    // written back.
    renderer->ReadProperties(block);
    block.SetNumber("_Outline", outline ? 1.0f : 0.0f);
    block.SetColor("_OutlineColor", color);
    block.SetNumber("_OutlineSize", static_cast<float>(outlineSize));
    renderer->WriteProperties(block);
}

}  // namespace simmer
