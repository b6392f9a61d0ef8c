/*
 * Looks up the object's Animator in Start and switches it on request; while no animator is held,
 * as before Start, EnableComponent does nothing.
 */
#include "game/framework/DisableAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {

void DisableAnimation::Describe(TypeBuilder<DisableAnimation>& type) {
    type.Method("EnableComponent", &DisableAnimation::EnableComponent);
}

void DisableAnimation::Start() { animator = GetComponent<Animator>(); }

void DisableAnimation::EnableComponent(bool enable) {
    if (Animator* a = animator.Get()) a->SetEnabled(enable);
}

Animator* DisableAnimation::GetAnimator() const { return animator.Get(); }

}  // namespace simmer
