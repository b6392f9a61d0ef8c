#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/MaterialProperties.h"

namespace simmer {

class Sprite;

// Draws a sprite in the world, centred on its object, one world unit per
// sprite pixel before the object's scale. Higher draw orders draw on top;
// equal ones in hierarchy order.
class SpriteRenderer : public Component {
public:
    static void Describe(TypeBuilder<SpriteRenderer>& type);

    Sprite* sprite = nullptr;
    Color color;  // tint
    int drawOrder = 0;
    bool flipX = false;
    bool flipY = false;

    void ReadProperties(MaterialProperties& block) const { block = properties_; }
    void WriteProperties(const MaterialProperties& block) { properties_ = block; }
    const MaterialProperties& Properties() const { return properties_; }

    // The drawn size in world units (zero without a sprite whose size is known).
    Vec2 WorldSize() const;

    // Joins the world's drawables while enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    MaterialProperties properties_;
};

}  // namespace simmer
