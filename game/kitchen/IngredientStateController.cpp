/*
 * Moves an ingredient through its cooking states, either when the timer in Update runs out or when
 * a caller uses Switch or SwitchState. Both paths end in the integer overload of SwitchState,
 * which stores the state, updates the animator and raises OnSwitchState. The timer and Switch work
 * only while isCooking is set. Switch counts its steps in currentState, which is separate from the
 * reported CurrentState.
 */
#include "game/kitchen/IngredientStateController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {

void IngredientStateController::Describe(TypeBuilder<IngredientStateController>& type) {
    type.Field("automaticSwitch", &IngredientStateController::automaticSwitch)
        .Field("delayBeforeSwitch", &IngredientStateController::delayBeforeSwitch)
        .Field("OnSwitchState", &IngredientStateController::OnSwitchState)
        .Field("OnCookUpdate", &IngredientStateController::OnCookUpdate)
        .Method("StartCooking", &IngredientStateController::StartCooking)
        .Method("Switch", &IngredientStateController::Switch)
        .Method("SwitchState", static_cast<void (IngredientStateController::*)(int)>(
                                   &IngredientStateController::SwitchState));
}

void IngredientStateController::SetIsCooking(bool value) {
    isCooking = value;
    OnCookUpdate.Invoke(value);
}

void IngredientStateController::OnCreate() {
    animator = GetComponent<Animator>();
    if (automaticSwitch) StartCooking(StateSwitchOption(true, true));
}

void IngredientStateController::Update() {
    if (!isCooking) return;
    // The delay is tested before time is added: with a delay of 2 and frames of 0.5, four frames
    // bring the timer to 2 and the fifth switches. A delay of 0 switches on every frame while
    // cooking.
    if (currentTime >= delayBeforeSwitch) {
        Switch();
        currentTime = 0;
    } else {
        currentTime += Time::DeltaTime();
    }
}

void IngredientStateController::StartCooking(StateSwitchOption option) {
    SetIsCooking(true);
    if (!option.continuePreviousState) {
        currentState = 0;
        currentTime = 0;
        CurrentState = IngredientState::Raw;
    }
    // Update and Switch now do nothing, so the state moves only through SwitchState.
    if (!option.automaticallySwitchState) SetIsCooking(false);
}

void IngredientStateController::Switch() {
    if (!isCooking) return;
    ++currentState;
    SwitchState(currentState);
    if (CurrentState == IngredientState::Overcooked) SetIsCooking(false);
}

void IngredientStateController::SwitchState(IngredientState ingredientState) {
    SwitchState(static_cast<int>(ingredientState));
}

void IngredientStateController::SwitchState(int ingredientState) {
    Animator* anim = animator.Get();
    // Overcooked is final here: further requests are ignored until CurrentState is assigned
    // another value, as StartCooking does for a fresh start.
    if (!anim || CurrentState == IngredientState::Overcooked) return;
    switch (ingredientState) {
        case 1: CurrentState = IngredientState::Undercooked; break;
        case 2: CurrentState = IngredientState::Perfect; break;
        case 3: CurrentState = IngredientState::Overcooked; break;
        // Any number outside 1 to 3 counts as Raw.
        default: CurrentState = IngredientState::Raw; break;
    }
    // Raw and undercooked share one picture.
    const int shown = CurrentState == IngredientState::Perfect ? 1 : CurrentState == IngredientState::Overcooked ? 2 : 0;
    anim->SetInt("State", shown);
    OnSwitchState.Invoke(CurrentState);
    Log::Info("{0} is now {1}", Owner().Name(), ToString(CurrentState));
}

}  // namespace simmer
