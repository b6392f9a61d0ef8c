/*
 * Grades stir-frying by the seconds the spoon reports as mixed. OnCreate turns the meter's perfect
 * band into a window in seconds and gives the three states their tests. InitializeObjective resets
 * the spoon, gathers the food controllers and starts EnableSpoon, which hands the spoon over after
 * its slide-in. From then on RunObjective feeds the meter and lets the player move on, while
 * reaching the perfect or over state sends SwitchState to the food. The spoon's MixDuration is the
 * one clock behind meter, states and verdict, so it is cleared on the way in and on the way out.
 */
#include "game/objectives/StirFryObjective.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/AnimatorUtils.h"
#include "game/framework/DisableAnimation.h"
#include "game/framework/SingletonManager.h"
#include "game/hud/DialogueHintManager.h"
#include "game/hud/ProgressMeter.h"
#include "game/kitchen/Cookable.h"
#include "game/kitchen/Cookware.h"
#include "game/kitchen/IngredientStateController.h"
#include "game/kitchen/SpoonKitchenUtensil.h"
#include "game/objectives/Kitchen.h"

namespace simmer {

namespace {
// Mixing shorter than this is no verdict yet.
constexpr float kUnderAfter = 2;
}  // namespace

void StirFryObjective::Describe(TypeBuilder<StirFryObjective>& type) {
    type.Base<Objective>()
        .Field("spoon", &StirFryObjective::spoon)
        .Field("durationLimit", &StirFryObjective::durationLimit)
        .Field("progressMeter", &StirFryObjective::progressMeter)
        .Field("nextButtonDisplayDelay", &StirFryObjective::nextButtonDisplayDelay)
        .Field("dialogueHint", &StirFryObjective::dialogueHint)
        .Field("perfectState", &StirFryObjective::perfectState)
        .Field("underState", &StirFryObjective::underState)
        .Field("overState", &StirFryObjective::overState)
        .Faults(&StirFryObjective::AuthoredFaults, FaultReport::OnCreate);
}

std::vector<std::string> StirFryObjective::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (!spoon) faults.emplace_back("No spoon to stir-fry with");
    if (const ProgressMeter* meter = progressMeter.Get()) {
        if (!meter->HasPerfectBand()) {
            faults.push_back(Log::Format("The progress meter {0} has no perfect band ({1} to {2})", meter->Name(),
                                         meter->perfectMin, meter->perfectMax));
        }
    } else {
        faults.emplace_back("No progress meter");
    }
    // RunObjective divides by this limit, and a limit of 0 would shrink the whole window to 0
    // seconds.
    if (durationLimit <= 0) faults.emplace_back("Duration limit cannot be less than or equal to zero.");
    return faults;
}

// A spoon that is gone reads as 0 seconds, so the state tests need no null check of their own.
float StirFryObjective::MixDuration() const {
    const SpoonKitchenUtensil* s = spoon.Get();
    return s ? s->MixDuration : 0;
}

// Both edges count as perfect, while the under and over tests compare strictly, so at most one of
// the three holds. With a limit of 10 and a band of 0.5 to 0.75 the window is 5 to 7.5 seconds: 3
// is under, 5 is perfect, 8 is over, and 1.5 is none of them.
bool StirFryObjective::InWindow() const {
    const float mixed = MixDuration();
    return !broken && minDuration <= mixed && mixed <= maxDuration;
}

void StirFryObjective::OnCreate() {
    broken = !AuthoredFaults().empty();  // the engine reports them
    if (const ProgressMeter* meter = progressMeter.Get()) {
        // The band is given in fractions of the meter, so the limit scales it to seconds.
        minDuration = meter->perfectMin * durationLimit;
        maxDuration = meter->perfectMax * durationLimit;
    }
    if (SpoonKitchenUtensil* s = spoon.Get()) {
        spoonAnim = s->GetComponent<Animator>();
        spoonDisableAnim = s->GetComponent<DisableAnimation>();
    }
    perfectState.HasBeenReached = [this] { return InWindow(); };
    underState.HasBeenReached = [this] {
        const float mixed = MixDuration();
        // When the window opens at 2 seconds or earlier, no time can pass both comparisons and
        // this state is never reached.
        return !broken && mixed < minDuration && mixed > kUnderAfter;
    };
    overState.HasBeenReached = [this] { return !broken && MixDuration() > maxDuration; };
    // The list holds the addresses of this object's own members, and the tests above capture
    // `this`, so the objective must stay where it is in memory.
    ObjectiveStates.push_back(&perfectState);
    ObjectiveStates.push_back(&underState);
    ObjectiveStates.push_back(&overState);
}

void StirFryObjective::InitializeObjective() {
    if (!dialogueHint.dialogueText.empty()) {
        if (auto* hints = SingletonManager::GetInstance<DialogueHintManager>()) hints->Show(dialogueHint);
    }
    if (ProgressMeter* meter = progressMeter.Get()) {
        // The meter's parent is what is shown here and hidden in PostFinalizeObjective; a meter
        // without a parent is left as it is.
        if (SceneObject* panel = meter->Owner().Parent()) panel->SetActive(true);
    }

    if (SpoonKitchenUtensil* s = spoon.Get()) {
        // Time the spoon mixed before this objective (stirring circles, say) is not
        // this objective's: it would grade the food before the spoon is even back.
        s->MixDuration = 0;
        // Held back until EnableSpoon switches it on, so no mixing is meant to count during the
        // slide-in.
        s->SetEnabled(false);
        SceneObject& spoonObject = s->Owner();
        if (spoonObject.ActiveInHierarchy()) {
            // The animator was switched off after its last slide-in, holding its pose.
            if (DisableAnimation* disable = spoonDisableAnim.Get()) {
                disable->SetEnabled(true);
                disable->EnableComponent(true);
            }
        } else {
            spoonObject.SetActive(true);
        }
        // Also for a spoon that has just appeared: its release waits for this slide-in,
        // whatever state its animator starts in.
        if (Animator* a = spoonAnim.Get()) a->FireTrigger("SlideIn");
    }

    if (const Kitchen* kitchen = CurrentKitchen()) {
        if (const Cookware* cookware = kitchen->Cookware.Get()) {
            for (const Ref<Cookable>& ref : cookware->CookableIngredients) {
                const Cookable* cookable = ref.Get();
                if (SceneObject* picture = cookable ? cookable->IngredientInCookware.Get() : nullptr) {
                    Collect(*picture);
                }
                Log::Info("Total ingredients: {0}", ingredients.size());
            }
        }
    }

    // No listener is added for the under state: food mixed too briefly keeps the look it has.
    perfectState.OnStateReached.AddListener(this, &StirFryObjective::SwitchState);
    overState.OnStateReached.AddListener(this, &StirFryObjective::SwitchState);
    StartRoutine(EnableSpoon());
    if (broken) GoToNextObjective(false);
}

// Takes the picture's own controllers first, then those found from each child downwards, and
// appends the ones not yet in `ingredients`. The list grows over the calls, one for each cookable
// that has a picture.
void StirFryObjective::Collect(SceneObject& picture) {
    std::vector<IngredientStateController*> found = picture.GetComponents<IngredientStateController>();
    for (std::size_t i = 0; i < picture.ChildCount(); ++i) {
        for (auto* below : picture.GetChild(i)->GetComponentsInChildren<IngredientStateController>()) {
            found.push_back(below);
        }
    }
    for (IngredientStateController* controller : found) {
        // A cookable dropped twice is listed twice; its food is switched once.
        const bool known =
            std::any_of(ingredients.begin(), ingredients.end(), [&](const auto& r) { return r.Get() == controller; });
        if (!known) ingredients.emplace_back(controller);
    }
}

Routine StirFryObjective::EnableSpoon() {
    // A spoon without a running animator has no slide-in to wait for.
    auto slidIn = [this] {
        const Animator* a = spoonAnim.Get();
        // The state is asked for first, because just after the trigger the animator can still be
        // in another state; only a finished "SlideIn" ends the wait.
        return !a || !a->IsLive() ||
               (AnimatorUtils::IsInState(a, "SlideIn") && AnimatorUtils::IsDonePlaying(a, "SlideIn"));
    };
    co_await WaitUntil(slidIn);
    co_await WaitSeconds(0.1f);
    // Looked up again after the waits, since the spoon may be gone by then.
    if (SpoonKitchenUtensil* s = spoon.Get()) s->SetEnabled(true);
}

void StirFryObjective::RunObjective() {
    const SpoonKitchenUtensil* s = spoon.Get();
    // `broken` covers a missing meter and a limit of 0 or less as OnCreate found them, which the
    // division and the meter call below rely on.
    if (!s || broken) return;
    // The fraction is not capped here: 12 seconds against a limit of 10 gives 1.2.
    if (s->IsMixing) progressMeter->UpdateProgress(s->MixDuration / durationLimit);
    // The delay counts mixed seconds, not time since the objective began, and it is independent of
    // the window, so a player can stop too early. The flag makes this happen once.
    if (showNextButton && s->MixDuration >= nextButtonDisplayDelay) {
        showNextButton = false;
        GoToNextObjective(false);
    }
}

void StirFryObjective::SwitchState(ObjectiveState* state) {
    // Any status other than Perfect or Over puts the food back to Raw.
    IngredientState to = IngredientState::Raw;
    if (state->StatusType() == ObjectiveState::Status::Perfect) to = IngredientState::Perfect;
    if (state->StatusType() == ObjectiveState::Status::Over) to = IngredientState::Overcooked;
    for (const Ref<IngredientStateController>& ref : ingredients) {
        if (IngredientStateController* controller = ref.Get()) controller->SwitchState(to);
    }
}

bool StirFryObjective::SuccessConditionMet() { return InWindow(); }

void StirFryObjective::PostFinalizeObjective() {
    // SuccessConditionMet reads this same time, so it may be cleared only after the verdict has
    // been taken.
    if (SpoonKitchenUtensil* s = spoon.Get()) s->MixDuration = 0;
    if (ProgressMeter* meter = progressMeter.Get()) {
        if (SceneObject* panel = meter->Owner().Parent()) panel->SetActive(false);
    }
}

}  // namespace simmer
