/*
 * Runs the knob step against the stove found under the current kitchen's equipment.
 * InitializeObjective subscribes to the stove, starts the blinking and frees the knob;
 * SetHeatSetting then records each announced setting. FinalizeObjective holds the knob and
 * unsubscribes, and PostFinalizeObjective corrects the knob after a failure.
 */
#include "game/objectives/AdjustHeatObjective.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/SingletonManager.h"
#include "game/hud/DialogueHintManager.h"
#include "game/kitchen/StoveController.h"
#include "game/objectives/Kitchen.h"

namespace simmer {

void AdjustHeatObjective::Describe(TypeBuilder<AdjustHeatObjective>& type) {
    type.Base<Objective>()
        .Field("requiredHeatSetting", &AdjustHeatObjective::requiredHeatSetting)
        .Field("failDialogue", &AdjustHeatObjective::failDialogue)
        .Field("perfectState", &AdjustHeatObjective::perfectState)
        .Method("SetHeatSetting", &AdjustHeatObjective::SetHeatSetting);
}

void AdjustHeatObjective::OnCreate() {
    perfectState.HasBeenReached = [this] { return currentSetting == requiredHeatSetting; };
    ObjectiveStates.push_back(&perfectState);
}

void AdjustHeatObjective::SetBlinking(bool value) {
    if (Animator* a = stoveControllerAnimator.Get()) a->SetFlag("Blinking", value);
}

void AdjustHeatObjective::InitializeObjective() {
    const Kitchen* kitchen = CurrentKitchen();
    const SceneObject* equipment = kitchen ? kitchen->Equipment.Get() : nullptr;
    StoveController* stove = equipment ? equipment->GetComponentInChildren<StoveController>() : nullptr;
    if (!stove) {
        // Nothing to turn: the step goes on, and this objective counts as failed.
        Log::Error("{0}: No StoveController under the kitchen's Equipment", Name());
        // Returning here leaves stoveController unset, which the later methods check before they
        // touch the stove.
        GoToNextObjective(false);
        return;
    }
    stoveController = stove;
    stoveControllerAnimator = stove->GetComponent<Animator>();
    stove->OnStoveSettingChanged.AddListener(this, &AdjustHeatObjective::SetHeatSetting);
    SetBlinking(true);
    stove->FreeKnob();
}

void AdjustHeatObjective::SetHeatSetting(HeatSetting heatSetting) {
    // Every change of setting arrives here, but the flag lets only the first one of a run ask for
    // the move to the next objective.
    if (!showNextButton) {
        showNextButton = true;
        GoToNextObjective(false);
    }
    SetBlinking(false);
    currentSetting = heatSetting;
}

bool AdjustHeatObjective::SuccessConditionMet() {
    // The stove check matters when the required setting is Off: currentSetting also starts as Off,
    // so without a stove the comparison alone would count as success.
    return stoveController.Get() != nullptr && currentSetting == requiredHeatSetting;
}

void AdjustHeatObjective::FinalizeObjective() {
    SetBlinking(false);
    if (StoveController* stove = stoveController.Get()) {
        // Ended by its state mid-drag, the drag finishes before the knob is held.
        stove->HoldKnob();
        // Unsubscribed only after HoldKnob, so that a setting announced while the drag finishes
        // can still be recorded.
        stove->OnStoveSettingChanged.RemoveListener(this, &AdjustHeatObjective::SetHeatSetting);
    }
}

void AdjustHeatObjective::PostFinalizeObjective() {
    showNextButton = false;
    if (Successful()) return;
    // The listener is already removed by FinalizeObjective, so this correction does not overwrite
    // the setting the player chose.
    if (StoveController* stove = stoveController.Get()) stove->MoveKnobTo(requiredHeatSetting);
    if (!failDialogue.dialogueText.empty()) {
        if (auto* hints = SingletonManager::GetInstance<DialogueHintManager>()) hints->Show(failDialogue);
    }
}

}  // namespace simmer
