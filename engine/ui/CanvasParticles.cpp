/*
 * Looks up the particle effect on its own object at creation; one added later is not picked up by
 * itself.
 */
#include "engine/ui/CanvasParticles.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/ParticleEffect.h"

namespace simmer {

void CanvasParticles::Describe(TypeBuilder<CanvasParticles>& type) { type.Base<Graphic>(); }

const ParticleEffect* CanvasParticles::Effect() const { return effect.Get(); }

void CanvasParticles::OnCreate() { effect = GetComponent<ParticleEffect>(); }

}  // namespace simmer
