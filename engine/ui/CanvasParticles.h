#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace simmer {

class ParticleEffect;

// Draws the particle effect on its own object as part of its canvas, in the
// canvas's order, so effects can rise over UI pictures. The effect's units are
// then screen pixels. It takes no presses.
class CanvasParticles : public Graphic {
public:
    static void Describe(TypeBuilder<CanvasParticles>& type);

    CanvasParticles() { pointerTarget = false; }

    const ParticleEffect* Effect() const;

    void OnCreate() override;

private:
    Ref<ParticleEffect> effect;
};

}  // namespace simmer
