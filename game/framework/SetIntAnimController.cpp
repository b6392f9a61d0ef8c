/*
 * Passes an integer from a bound control or animation on to the animator found on creation.
 */
#include "game/framework/SetIntAnimController.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {

void SetIntAnimController::Describe(TypeBuilder<SetIntAnimController>& type) {
    type.Field("parameterName", &SetIntAnimController::parameterName).Method("SetInt", &SetIntAnimController::SetInt);
}

void SetIntAnimController::OnCreate() { animator = GetComponent<Animator>(); }

void SetIntAnimController::SetInt(int state) {
    // Without an animator the call does nothing.
    if (Animator* a = animator.Get()) a->SetInt(parameterName, state);
}

}  // namespace simmer
