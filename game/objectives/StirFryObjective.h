#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/hud/DialogueHint.h"
#include "game/objectives/Objective.h"

namespace simmer {

class Animator;
class DisableAnimation;
class IngredientStateController;
class ProgressMeter;
class SpoonKitchenUtensil;

// Stir-fry by time: the spoon counts the seconds it is moved through the food in
// the pot, and the meter shows them against `durationLimit`. Perfect when the
// player stops inside the window the meter's perfect band marks; entering the
// window turns the food perfect, leaving it overcooked.
class StirFryObjective : public Objective {
public:
    static void Describe(TypeBuilder<StirFryObjective>& type);

    Ref<SpoonKitchenUtensil> spoon;
    float durationLimit = 10;
    Ref<ProgressMeter> progressMeter;
    float nextButtonDisplayDelay = 2;
    DialogueHint dialogueHint;
    ObjectiveState perfectState{ObjectiveState::Status::Perfect};
    ObjectiveState underState{ObjectiveState::Status::Under};
    ObjectiveState overState{ObjectiveState::Status::Over};

    float MinDuration() const { return minDuration; }
    float MaxDuration() const { return maxDuration; }
    const std::vector<Ref<IngredientStateController>>& Ingredients() const { return ingredients; }

    void SwitchState(ObjectiveState* state);

    std::vector<std::string> AuthoredFaults() const;

    void OnCreate() override;

protected:
    bool SuccessConditionMet() override;
    void RunObjective() override;
    void InitializeObjective() override;
    void PostFinalizeObjective() override;

private:
    // The food controllers on a cookable's picture in the pot and the active objects below it.
    void Collect(SceneObject& picture);
    Routine EnableSpoon();
    float MixDuration() const;
    bool InWindow() const;

    float minDuration = 0;
    float maxDuration = 0;
    Ref<Animator> spoonAnim;
    Ref<DisableAnimation> spoonDisableAnim;
    bool showNextButton = true;
    std::vector<Ref<IngredientStateController>> ingredients;
    // Authored so that no time can be perfect: reported once, then the step lets
    // the player move on at once and the objective fails.
    bool broken = false;
};

}  // namespace simmer
