/*
 * Counts presses as taps and grades the total against a minimum and a maximum. The base class
 * evaluates the states before RunObjective in each update, so a tap is graded on the following
 * update. Each counted tap also advances the progress bar, fires the animation and may change the
 * ingredient's look. The grade events report bands as they are reached, while success depends on
 * the count when the objective ends.
 */
#include "game/objectives/MinceIngredientObjective.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "game/framework/SingletonManager.h"
#include "game/hud/DialogueHintManager.h"
#include "game/hud/ProgressBar.h"
#include "game/objectives/Minceable.h"

namespace simmer {

void MinceIngredientObjective::Describe(TypeBuilder<MinceIngredientObjective>& type) {
    type.Base<Objective>()
        .Field("minceableIngredient", &MinceIngredientObjective::minceableIngredient)
        .Field("progressBar", &MinceIngredientObjective::progressBar)
        .Field("progressIncrementValue", &MinceIngredientObjective::progressIncrementValue)
        .Field("maxRequiredTaps", &MinceIngredientObjective::maxRequiredTaps)
        .Field("minRequiredTaps", &MinceIngredientObjective::minRequiredTaps)
        .Field("dialogueHint", &MinceIngredientObjective::dialogueHint)
        .Field("perfectState", &MinceIngredientObjective::perfectState)
        .Field("underState", &MinceIngredientObjective::underState)
        .Field("overState", &MinceIngredientObjective::overState)
        .Field("OnFirstTap", &MinceIngredientObjective::OnFirstTap);
}

void MinceIngredientObjective::OnCreate() {
    ObjectiveStates.push_back(&perfectState);
    ObjectiveStates.push_back(&underState);
    ObjectiveStates.push_back(&overState);
    // Turns the percentage into a tap count: 50 * 50 / 100 = 25. Multiplying first matters, as 50
    // / 100 in integers is 0. The field is overwritten, so this must run only once.
    fiftyPercent = fiftyPercent * maxRequiredTaps / 100;
    if (ProgressBar* bar = progressBar.Get()) {
        if (Slider* slider = bar->GetComponent<Slider>()) slider->maxValue = static_cast<float>(maxRequiredTaps);
    }
    // With 37 and 50, 36 taps are under, 37 to 50 perfect and 51 over. Zero taps already count as
    // under, so that state is reached on the first evaluation, before any tap.
    perfectState.HasBeenReached = [this] { return minRequiredTaps <= currentTaps && currentTaps <= maxRequiredTaps; };
    underState.HasBeenReached = [this] { return currentTaps < minRequiredTaps; };
    overState.HasBeenReached = [this] { return currentTaps > maxRequiredTaps; };
    if (Minceable* ingredient = minceableIngredient.Get()) animator = ingredient->GetComponent<Animator>();
}

void MinceIngredientObjective::InitializeObjective() {
    if (auto* hints = SingletonManager::GetInstance<DialogueHintManager>()) hints->Show(dialogueHint);
    if (Minceable* ingredient = minceableIngredient.Get()) ingredient->Owner().SetActive(true);
}

void MinceIngredientObjective::RunObjective() {
    if (!Input::MousePressed(0)) return;
    Minceable* ingredient = minceableIngredient.Get();
    // An ingredient with a button counts only the presses that selected it.
    if (ingredient && ingredient->GetComponent<Button>() && EventSystem::SelectedObject() != &ingredient->Owner()) {
        return;
    }
    // Taps count even without an ingredient, bar or animator; only the matching feedback is left
    // out.
    ++currentTaps;
    if (ProgressBar* bar = progressBar.Get()) bar->IncrementProgress(progressIncrementValue);
    if (Animator* a = animator.Get()) a->FireTrigger("Mince");
    CheckCurrentTaps();
    if (ingredient) ingredient->Mince();
    if (currentTaps == 1) OnFirstTap.Invoke();
}

void MinceIngredientObjective::CheckCurrentTaps() {
    // The count rises by one per tap, so each equality holds for a single tap: 25 and 37 by
    // default. Past the maximum, every tap asks for the next look. If two thresholds coincide,
    // that tap makes one change, not two.
    if (currentTaps == fiftyPercent || currentTaps == minRequiredTaps || currentTaps > maxRequiredTaps) {
        if (Minceable* ingredient = minceableIngredient.Get()) ingredient->UpdateCurrentAnimatorController();
    }
}

bool MinceIngredientObjective::SuccessConditionMet() {
    // Judged on the final count: a player who passed through 40 taps but ends on 55 fails,
    // although the perfect state was reached on the way.
    return minRequiredTaps <= currentTaps && currentTaps <= maxRequiredTaps;
}

void MinceIngredientObjective::FinalizeObjective() {}

}  // namespace simmer
