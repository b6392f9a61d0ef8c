/*
 * Lets the food cook in the pot until the player turns the stove off, and judges the result by the
 * state of the ingredients. InitializeObjective starts the cooking, collects the ingredient
 * controllers and listens to the stove and the lid; from then on SwitchCooking passes heat changes
 * to the food, and covering the pot makes the knob blink. FinalizeObjective locks the knob and
 * detaches both listeners, and PostFinalizeObjective turns off heat left on after a failure. The
 * collected ingredients are the shared state: the three graded states, the success check and the
 * clean-up all read them.
 */
#include "game/objectives/TurnOffHeatWhenCookedObjective.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Slider.h"
#include "game/framework/SingletonManager.h"
#include "game/hud/DialogueHintManager.h"
#include "game/kitchen/Cookable.h"
#include "game/kitchen/Cookware.h"
#include "game/kitchen/IngredientStateController.h"
#include "game/kitchen/LidHandler.h"
#include "game/kitchen/StoveController.h"

namespace simmer {

void TurnOffHeatWhenCookedObjective::Describe(TypeBuilder<TurnOffHeatWhenCookedObjective>& type) {
    type.Base<Objective>()
        .Field("panLid", &TurnOffHeatWhenCookedObjective::panLid)
        .Field("cookware", &TurnOffHeatWhenCookedObjective::cookware)
        .Field("stoveControllerSlider", &TurnOffHeatWhenCookedObjective::stoveControllerSlider)
        .Field("dialogueHint", &TurnOffHeatWhenCookedObjective::dialogueHint)
        .Field("failHeatOffDialogue", &TurnOffHeatWhenCookedObjective::failHeatOffDialogue)
        .Field("perfectState", &TurnOffHeatWhenCookedObjective::perfectState)
        .Field("underState", &TurnOffHeatWhenCookedObjective::underState)
        .Field("overState", &TurnOffHeatWhenCookedObjective::overState)
        .Method("SwitchCooking", &TurnOffHeatWhenCookedObjective::SwitchCooking)
        .Method("TurnOnVisualHint", &TurnOffHeatWhenCookedObjective::TurnOnVisualHint)
        .Faults(&TurnOffHeatWhenCookedObjective::AuthoredFaults);
}

// A missing lid is not reported, because the objective can be won without one: SuccessConditionMet
// then drops the covering condition. The StoveController is looked up on the slider's own object,
// as in OnCreate.
std::vector<std::string> TurnOffHeatWhenCookedObjective::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (!cookware) faults.emplace_back("No cookware: nothing cooks, the objective can only fail");
    const Slider* slider = stoveControllerSlider.Get();
    if (!slider) {
        faults.emplace_back("No stoveControllerSlider: the heat cannot be turned off");
    } else if (!slider->GetComponent<StoveController>()) {
        faults.emplace_back("The stoveControllerSlider has no StoveController");
    }
    return faults;
}

void TurnOffHeatWhenCookedObjective::OnCreate() {
    if (Slider* slider = stoveControllerSlider.Get()) {
        stoveController = slider->GetComponent<StoveController>();
        stoveControllerAnimator = slider->GetComponent<Animator>();
    }
    if (SceneObject* lidObject = panLid.Get()) {
        lid = lidObject->GetComponent<LidHandler>();
        lidAnimator = lidObject->GetComponent<Animator>();
    }
    // The predicates read the ingredients when they are called, not now; the list is still empty
    // here and is filled by InitializeObjective.
    perfectState.HasBeenReached = [this] { return AnyIngredientIs(static_cast<int>(IngredientState::Perfect)); };
    underState.HasBeenReached = [this] { return AnyIngredientIs(static_cast<int>(IngredientState::Undercooked)); };
    overState.HasBeenReached = [this] { return AnyIngredientIs(static_cast<int>(IngredientState::Overcooked)); };
    ObjectiveStates.push_back(&perfectState);
    ObjectiveStates.push_back(&underState);
    ObjectiveStates.push_back(&overState);
}

// One matching ingredient is enough, so a mixed pot can satisfy several states together: with one
// perfect and one overcooked piece, both the perfect and the over predicate hold. An empty list,
// or one whose controllers are all gone, matches nothing.
bool TurnOffHeatWhenCookedObjective::AnyIngredientIs(int state) const {
    return std::any_of(ingredients.begin(), ingredients.end(), [state](const Ref<IngredientStateController>& i) {
        return i.Get() && static_cast<int>(i.Get()->CurrentState) == state;
    });
}

void TurnOffHeatWhenCookedObjective::SetBlinking(bool value) {
    if (Animator* a = stoveControllerAnimator.Get()) a->SetFlag("Blinking", value);
}

void TurnOffHeatWhenCookedObjective::InitializeObjective() {
    auto* hints = SingletonManager::GetInstance<DialogueHintManager>();
    if (hints) hints->Show(dialogueHint);
    if (SceneObject* lidObject = panLid.Get()) lidObject->SetActive(true);
    if (LidHandler* l = lid.Get()) l->OnCoverCookware.AddListener(this, &TurnOffHeatWhenCookedObjective::TurnOnVisualHint);
    if (Slider* slider = stoveControllerSlider.Get()) slider->interactable = true;
    if (StoveController* stove = stoveController.Get()) {
        stove->OnStoveSettingChanged.AddListener(this, &TurnOffHeatWhenCookedObjective::SwitchCooking);
    }
    if (const Cookware* pot = cookware.Get()) {
        for (const Ref<Cookable>& cookable : pot->CookableIngredients) {
            const Cookable* c = cookable.Get();
            SceneObject* picture = c ? c->IngredientInCookware.Get() : nullptr;
            auto* controller = picture ? picture->GetComponent<IngredientStateController>() : nullptr;
            // Ingredients without a picture in the pot, or whose picture has no state controller,
            // are left out and play no part in the grading.
            if (!controller) continue;
            controller->StartCooking(StateSwitchOption(false, true));
            ingredients.emplace_back(controller);
        }
    }
    // With nothing to heat or no knob, the player may still move on: the objective fails.
    if (ingredients.empty() || !stoveController) GoToNextObjective(false);
}

// Called for every change of setting, not just for Off. Going from one heat to another keeps the
// food cooking, Off pauses it and a later heat resumes it; the first change of any kind already
// offers Next and ends the blinking.
void TurnOffHeatWhenCookedObjective::SwitchCooking(HeatSetting heatSetting) {
    for (const Ref<IngredientStateController>& ingredient : ingredients) {
        if (IngredientStateController* i = ingredient.Get()) i->SetIsCooking(heatSetting != HeatSetting::Off);
    }
    GoToNextObjective(false);
    SetBlinking(false);
}

void TurnOffHeatWhenCookedObjective::TurnOnVisualHint() {
    // The hint is given once per objective: lifting the lid and covering the pot again does not
    // restart the blinking.
    if (!showStoveControllerHint) return;
    showStoveControllerHint = false;
    SetBlinking(true);
}

// All conditions must hold at the same moment. With the heat off and one piece perfect, a lid that
// exists but is not on the pot still makes this false; without a lid, the first two suffice.
bool TurnOffHeatWhenCookedObjective::SuccessConditionMet() {
    const StoveController* stove = stoveController.Get();
    const bool heatOff = stove && stove->CurrentHeatSetting == HeatSetting::Off;
    const LidHandler* l = lid.Get();
    return heatOff && AnyIngredientIs(static_cast<int>(IngredientState::Perfect)) && (!l || l->IsCoveringCookware);
}

void TurnOffHeatWhenCookedObjective::FinalizeObjective() {
    // The player can no longer move the knob after this; PostFinalizeObjective can still set it
    // from code.
    if (Slider* slider = stoveControllerSlider.Get()) slider->interactable = false;
    if (StoveController* stove = stoveController.Get()) {
        stove->OnStoveSettingChanged.RemoveListener(this, &TurnOffHeatWhenCookedObjective::SwitchCooking);
    }
    if (LidHandler* l = lid.Get()) {
        l->OnCoverCookware.RemoveListener(this, &TurnOffHeatWhenCookedObjective::TurnOnVisualHint);
    }
    if (Animator* a = lidAnimator.Get()) {
        // The animator is enabled before the trigger is fired, so that it is running when asked to
        // take the lid off.
        a->SetEnabled(true);
        a->FireTrigger("TakeOffDelayed");
    }
}

// Acts only on a failure with the heat still on. A player who turned the heat off too early has
// failed as well, but the slider reads 0 then, so neither the food nor the hint is touched.
void TurnOffHeatWhenCookedObjective::PostFinalizeObjective() {
    if (Successful()) return;
    Slider* slider = stoveControllerSlider.Get();
    if (!slider || slider->Value() == 0) return;
    // FinalizeObjective removes the SwitchCooking listener, so moving the slider no longer reaches
    // the ingredients through it; the loop below has to stop them directly.
    slider->SetValue(0);
    // The heat is off now: what is in the pot stops cooking with it.
    for (const Ref<IngredientStateController>& ingredient : ingredients) {
        if (IngredientStateController* i = ingredient.Get()) i->SetIsCooking(false);
    }
    if (!failHeatOffDialogue.dialogueText.empty()) {
        if (auto* hints = SingletonManager::GetInstance<DialogueHintManager>()) hints->Show(failHeatOffDialogue);
    }
}

}  // namespace simmer
