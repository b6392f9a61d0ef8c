/*
 * Steps an ingredient's animator through an ordered list of controllers and passes each mince on
 * as an event. MinceIngredientObjective drives both, choosing the taps at which the look advances;
 * the index only moves forward.
 */
#include "game/objectives/Minceable.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {

void Minceable::Describe(TypeBuilder<Minceable>& type) {
    type.Field("animatorControllers", &Minceable::animatorControllers)
        .Field("OnMince", &Minceable::OnMince)
        .Method("UpdateCurrentAnimatorController", &Minceable::UpdateCurrentAnimatorController)
        .Method("Mince", &Minceable::Mince);
}

void Minceable::OnCreate() { animator = GetComponent<Animator>(); }

void Minceable::UpdateCurrentAnimatorController() {
    if (currentAnimatorController >= static_cast<int>(animatorControllers.size())) return;
    if (Animator* a = animator.Get()) a->SetController(animatorControllers[static_cast<std::size_t>(currentAnimatorController)]);
    // Advances even when there is no animator to apply the controller to, so the index counts
    // requests, not visible changes.
    ++currentAnimatorController;
}

void Minceable::Mince() { OnMince.Invoke(); }

}  // namespace simmer
