#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace simmer {

// Something a canvas draws: it has a colour and can be the target of pointer presses.
class Graphic : public Component {
public:
    static void Describe(TypeBuilder<Graphic>& type);

    Color color;
    bool pointerTarget = true;

    // The colour with the alpha of every canvas group above it.
    Color EffectiveColor() const;

    // Drawn by its canvas while enabled.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace simmer
