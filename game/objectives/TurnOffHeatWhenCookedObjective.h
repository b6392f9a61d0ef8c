#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/hud/DialogueHint.h"
#include "game/kitchen/HeatSetting.h"
#include "game/objectives/Objective.h"

namespace simmer {

class Animator;
class Cookware;
class IngredientStateController;
class LidHandler;
class Slider;
class StoveController;

// The food cooks by time while the heat is on; the player must (cover it
// and) turn the heat off while it is perfect.
class TurnOffHeatWhenCookedObjective : public Objective {
public:
    static void Describe(TypeBuilder<TurnOffHeatWhenCookedObjective>& type);

    Ref<SceneObject> panLid;
    Ref<Cookware> cookware;
    Ref<Slider> stoveControllerSlider;
    DialogueHint dialogueHint;
    DialogueHint failHeatOffDialogue;
    ObjectiveState perfectState{ObjectiveState::Status::Perfect};
    ObjectiveState underState{ObjectiveState::Status::Under};
    ObjectiveState overState{ObjectiveState::Status::Over};

    const std::vector<Ref<IngredientStateController>>& Ingredients() const { return ingredients; }

    std::vector<std::string> AuthoredFaults() const;

    void OnCreate() override;
    // Listens to the stove while the objective runs.
    void SwitchCooking(HeatSetting heatSetting);
    // Listens to the lid while the objective runs.
    void TurnOnVisualHint();

protected:
    bool SuccessConditionMet() override;
    void InitializeObjective() override;
    void FinalizeObjective() override;
    void PostFinalizeObjective() override;

private:
    bool AnyIngredientIs(int state) const;
    void SetBlinking(bool value);

    std::vector<Ref<IngredientStateController>> ingredients;
    Ref<LidHandler> lid;
    Ref<Animator> lidAnimator;
    Ref<StoveController> stoveController;
    Ref<Animator> stoveControllerAnimator;
    bool showStoveControllerHint = true;
};

}  // namespace simmer
