/*
 * Plays particle effects when an objective state is reached with Perfect status. Listening is
 * built up in two stages: Start hooks the beginning of each objective the manager lists, and an
 * objective that begins then has its states hooked. A reached state arrives at PlayParticleSystem,
 * which filters by status, starts the effects and raises OnPerfect.
 */
#include "game/kitchen/EffectsHandler.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/ParticleEffect.h"
#include "game/objectives/Objective.h"
#include "game/objectives/ObjectiveManager.h"

namespace simmer {

void EffectsHandler::Describe(TypeBuilder<EffectsHandler>& type) {
    type.Field("objectiveManager", &EffectsHandler::objectiveManager)
        .Field("particleSystems", &EffectsHandler::particleSystems)
        .Field("OnPerfect", &EffectsHandler::OnPerfect);
}

void EffectsHandler::Start() {
    const ObjectiveManager* manager = objectiveManager.Get();
    if (!manager) {
        Log::Error("{0}: No objectiveManager to watch", Name());
        return;
    }
    // The list is read once, here; an objective added to the manager later is not hooked.
    for (const Ref<Objective>& objective : manager->Objectives()) {
        if (Objective* o = objective.Get()) o->OnBegin.AddListener(this, &EffectsHandler::ListenToStateChanges);
    }
}

void EffectsHandler::ListenToStateChanges(Objective* objective) {
    if (!objective) return;
    for (ObjectiveState* state : objective->ObjectiveStates) {
        // All states are hooked whatever their status; the handler does the sorting.
        state->OnStateReached.AddListener(this, &EffectsHandler::PlayParticleSystem);
    }
}

void EffectsHandler::PlayParticleSystem(ObjectiveState* state) {
    if (!state || state->StatusType() != ObjectiveState::Status::Perfect) return;
    Log::Info("Play particle effects");
    for (const Ref<ParticleEffect>& effect : particleSystems) {
        if (ParticleEffect* e = effect.Get()) e->Play();
    }
    // Raised even when the list of effects is empty, so other listeners do not depend on
    // particles.
    OnPerfect.Invoke();
}

}  // namespace simmer
