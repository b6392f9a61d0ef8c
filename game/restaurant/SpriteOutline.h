#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace simmer {

class SpriteRenderer;

// Lights the sprite of its own object with an outline round its shape, drawn
// by the renderer from the sprite's per-object properties.
class SpriteOutline : public Component {
public:
    static void Describe(TypeBuilder<SpriteOutline>& type);

    Color color{1, 1, 1, 1};
    int outlineSize = 1;  // sprite pixels, 0 to 16

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void UpdateOutline(bool outline);

    Ref<SpriteRenderer> spriteRenderer;
};

}  // namespace simmer
