/*
 * Looks up the Animator once at creation; Flip fires its trigger, or does nothing when there is no
 * animator.
 */
#include "game/objectives/Flippable.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {

void Flippable::Describe(TypeBuilder<Flippable>& type) { type.Method("Flip", &Flippable::Flip); }

void Flippable::OnCreate() { animator = GetComponent<Animator>(); }

void Flippable::Flip() {
    if (Animator* a = animator.Get()) a->FireTrigger("Flip");
}

}  // namespace simmer
