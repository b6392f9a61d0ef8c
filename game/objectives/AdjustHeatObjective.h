#pragma once

#include "engine/core/Ref.h"
#include "game/hud/DialogueHint.h"
#include "game/kitchen/HeatSetting.h"
#include "game/objectives/Objective.h"

namespace simmer {

class Animator;
class StoveController;

// Set the stove to the required heat with the knob.
class AdjustHeatObjective : public Objective {
public:
    static void Describe(TypeBuilder<AdjustHeatObjective>& type);

    HeatSetting requiredHeatSetting = HeatSetting::Off;
    DialogueHint failDialogue;
    ObjectiveState perfectState{ObjectiveState::Status::Perfect};

    void OnCreate() override;
    // Listens to the stove while the objective runs.
    void SetHeatSetting(HeatSetting heatSetting);

protected:
    bool SuccessConditionMet() override;
    void InitializeObjective() override;
    void FinalizeObjective() override;
    void PostFinalizeObjective() override;

private:
    void SetBlinking(bool value);

    // Only what the stove announced while this ran: a knob already on the
    // required setting must still be moved.
    HeatSetting currentSetting = HeatSetting::Off;
    Ref<StoveController> stoveController;
    Ref<Animator> stoveControllerAnimator;
    bool showNextButton = false;
};

}  // namespace simmer
