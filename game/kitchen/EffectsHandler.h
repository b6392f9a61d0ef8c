#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace simmer {

class Objective;
class ObjectiveManager;
class ObjectiveState;
class ParticleEffect;

// A little celebration: its particle effects play whenever an objective of
// the step reaches a perfect state.
class EffectsHandler : public Component {
public:
    static void Describe(TypeBuilder<EffectsHandler>& type);

    Ref<ObjectiveManager> objectiveManager;
    std::vector<Ref<ParticleEffect>> particleSystems;
    Event<> OnPerfect;

    void Start() override;
    void ListenToStateChanges(Objective* objective);
    void PlayParticleSystem(ObjectiveState* state);
};

}  // namespace simmer
