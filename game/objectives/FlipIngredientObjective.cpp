#include "game/objectives/FlipIngredientObjective.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "game/framework/SingletonManager.h"
#include "game/hud/DialogueHintManager.h"
#include "game/kitchen/Cookable.h"
#include "game/kitchen/Cookware.h"
#include "game/kitchen/IngredientStateController.h"
#include "game/objectives/Flippable.h"

namespace simmer {

namespace {
// Held upright, the phone is flipped by tipping it forward past this reading.
constexpr float kDownwardTarget = -0.6f;
// Held any other way, by lifting its top this far past where it was.
constexpr float kUpwardLift = 0.2f;
}  // namespace

void FlipIngredientObjective::Describe(TypeBuilder<FlipIngredientObjective>& type) {
    type.Base<Objective>()
        .Field("cookware", &FlipIngredientObjective::cookware)
        .Field("dialogueHint", &FlipIngredientObjective::dialogueHint)
        .Field("perfectState", &FlipIngredientObjective::perfectState)
        .Field("underState", &FlipIngredientObjective::underState)
        .Field("overState", &FlipIngredientObjective::overState)
        .Faults(&FlipIngredientObjective::AuthoredFaults, FaultReport::OnCreate);
}

std::vector<std::string> FlipIngredientObjective::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (!cookware) faults.emplace_back("No cookware whose food is flipped");
    return faults;
}

void FlipIngredientObjective::OnCreate() {
    perfectState.HasBeenReached = [this] { return flippedState == IngredientState::Perfect; };
    underState.HasBeenReached = [this] { return flippedState == IngredientState::Undercooked; };
    overState.HasBeenReached = [this] { return flippedState == IngredientState::Overcooked; };
    ObjectiveStates.push_back(&perfectState);
    ObjectiveStates.push_back(&underState);
    ObjectiveStates.push_back(&overState);
}

void FlipIngredientObjective::SetInitialYTilt() {
    const Vec3 reading = Input::Acceleration();
    InitialTilt = {reading.x, 0, reading.z};
    if (!std::isfinite(reading.y)) {
        Log::Warning("{0}: The phone's reading {1} gives no flip target; it flips by tipping forward past {2}", Name(),
                     reading.y, kDownwardTarget);
        isFlippingUpwards = false;
        InitialTilt.y = kDownwardTarget;
        return;
    }
    const float target = std::clamp(reading.y - kUpwardLift, -1.0f, 0.0f);
    isFlippingUpwards = target > -1;
    InitialTilt.y = isFlippingUpwards ? target : kDownwardTarget;
    if (isFlippingUpwards && target < kLowestUpwardTarget) {
        // Only a phone held dead upright reads that far: tipping it forward is a flip it can make.
        Log::Warning("{0}: The flip target {1} cannot be reached from how the phone is held; it flips by tipping "
                     "forward past {2}",
                     Name(), target, kDownwardTarget);
        isFlippingUpwards = false;
        InitialTilt.y = kDownwardTarget;
    }
}

void FlipIngredientObjective::InitializeObjective() {
    // The posture that counts is the one the player holds as the flip is asked for: at
    // loading the phone may have been held for another objective of the step.
    SetInitialYTilt();
    flippedState = IngredientState::Raw;
    if (!dialogueHint.dialogueText.empty()) {
        if (auto* hints = SingletonManager::GetInstance<DialogueHintManager>()) hints->Show(dialogueHint);
    }
    const Cookware* pan = cookware.Get();
    if (pan) {
        for (const Ref<Cookable>& ref : pan->CookableIngredients) {
            const Cookable* cookable = ref.Get();
            SceneObject* food = cookable ? cookable->IngredientInCookware.Get() : nullptr;
            if (!food) continue;
            if (Flippable* flippable = food->GetComponent<Flippable>()) {
                flippableIngredients.emplace_back(flippable);
                Log::Info("Flippable: {0}", food->Name());
            }
            if (IngredientStateController* controller = food->GetComponent<IngredientStateController>()) {
                controller->OnSwitchState.AddListener(this, &FlipIngredientObjective::StoreState);
                ingredients.emplace_back(controller);
            }
        }
    }
    if (ingredients.empty()) {
        // No food reports its cooking: a flip could never be perfect, so the player may move on.
        Log::Warning("{0}: No food in the cookware reports its cooking; the flip cannot be perfect", Name());
        GoToNextObjective(false);
    }
}

bool FlipIngredientObjective::CheckFlip() {
    Tilt = Input::Acceleration();
    return isFlippingUpwards ? Tilt.y <= InitialTilt.y : Tilt.y >= InitialTilt.y;
}

void FlipIngredientObjective::RunObjective() {
    if (flipped || !Flipped()) return;
    flipped = true;
    for (const Ref<Flippable>& ref : flippableIngredients) {
        if (Flippable* flippable = ref.Get()) flippable->Flip();
    }
    for (const Ref<IngredientStateController>& ref : ingredients) {
        if (IngredientStateController* controller = ref.Get()) controller->SetIsCooking(false);
    }
    GoToNextObjective(true);
}

bool FlipIngredientObjective::SuccessConditionMet() { return flippedState == IngredientState::Perfect; }

}  // namespace simmer
