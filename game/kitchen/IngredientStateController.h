#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/StateSwitchOption.h"
#include "game/kitchen/IngredientCookEvent.h"
#include "game/kitchen/IngredientState.h"
#include "game/kitchen/IngredientStateEvent.h"

namespace simmer {

class Animator;

// The cooking state of one ingredient: advanced by time or on request, shown
// through the "State" integer of its animator and reported on every change.
class IngredientStateController : public Component {
public:
    static void Describe(TypeBuilder<IngredientStateController>& type);

    // Some mechanics cook the ingredient by time, i.e. automatic, while others depending on the player's action.
    bool automaticSwitch = false;
    // Will always be 0 (zero) if not automatic.
    float delayBeforeSwitch = 0;

    IngredientStateEvent OnSwitchState;
    IngredientCookEvent OnCookUpdate;

    // Assigning only stores the state: no animation, event or log line.
    IngredientState CurrentState = IngredientState::Raw;

    bool IsCooking() const { return isCooking; }
    void SetIsCooking(bool value);

    void OnCreate() override;
    void Update() override;

    void StartCooking(StateSwitchOption option);
    void Switch();
    void SwitchState(IngredientState ingredientState);
    void SwitchState(int ingredientState);

private:
    Ref<Animator> animator;
    int currentState = 0;
    bool isCooking = false;
    float currentTime = 0;
};

}  // namespace simmer
