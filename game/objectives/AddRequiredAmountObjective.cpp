/*
 * Counts portions as the utensil announces them and turns the count into an outcome.
 * InitializeObjective subscribes UpdateCount to the utensil and shows the ingredient's picture;
 * FinalizeObjective undoes both. Between them, currentAmount is the shared state: the state
 * predicates, the success test and the listeners of OnAddIngredient all work from it.
 */
#include "game/objectives/AddRequiredAmountObjective.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/AnimatorUtils.h"
#include "game/framework/SingletonManager.h"
#include "game/hud/DialogueHintManager.h"
#include "game/kitchen/FoodPrepUtensil.h"

namespace simmer {

void AddRequiredAmountObjective::Describe(TypeBuilder<AddRequiredAmountObjective>& type) {
    type.Base<Objective>()
        .Field("requiredAmount", &AddRequiredAmountObjective::requiredAmount)
        .Field("maxAmount", &AddRequiredAmountObjective::maxAmount)
        .Field("foodPrepUtensil", &AddRequiredAmountObjective::foodPrepUtensil)
        .Field("ingredientToBeAdded", &AddRequiredAmountObjective::ingredientToBeAdded)
        .Field("dialogueHint", &AddRequiredAmountObjective::dialogueHint)
        .Field("perfectState", &AddRequiredAmountObjective::perfectState)
        .Field("underState", &AddRequiredAmountObjective::underState)
        .Field("overState", &AddRequiredAmountObjective::overState)
        .Field("OnAddIngredient", &AddRequiredAmountObjective::OnAddIngredient)
        .Method("UpdateCount", &AddRequiredAmountObjective::UpdateCount);
}

void AddRequiredAmountObjective::OnCreate() {
    if (SceneObject* picture = ingredientToBeAdded.Get()) ingredientToBeAddedAnim = picture->GetComponent<Animator>();
    // The predicates read the live count through this, and ObjectiveStates holds pointers to
    // members, so the object must stay at one address once this has run.
    perfectState.HasBeenReached = [this] { return currentAmount == requiredAmount; };
    // Tests for exactly one portion, not for fewer than required. With requiredAmount 5, a count
    // of 1 matches, 2 to 4 match none of the three, 5 is perfect and 6 is over.
    underState.HasBeenReached = [this] { return currentAmount == 1 && requiredAmount != 1; };
    overState.HasBeenReached = [this] { return currentAmount > requiredAmount; };
    ObjectiveStates.push_back(&perfectState);
    ObjectiveStates.push_back(&underState);
    ObjectiveStates.push_back(&overState);
}

void AddRequiredAmountObjective::InitializeObjective() {
    if (FoodPrepUtensil* utensil = foodPrepUtensil.Get()) {
        utensil->OnAddIngredient.AddListener(this, &AddRequiredAmountObjective::UpdateCount);
    }
    if (SceneObject* picture = ingredientToBeAdded.Get()) picture->SetActive(true);
    if (!dialogueHint.dialogueText.empty()) {
        if (auto* hints = SingletonManager::GetInstance<DialogueHintManager>()) hints->Show(dialogueHint);
    }
}

void AddRequiredAmountObjective::UpdateCount() {
    ++currentAmount;
    OnAddIngredient.Invoke(currentAmount);
    Log::Info("Current Added Count: {0}", currentAmount);
    // The first portion lets the player move on; reaching maxAmount moves on without waiting. With
    // the defaults 5 and 8, portions 6 and 7 can still be added, and the eighth ends it.
    if (currentAmount == 1) GoToNextObjective(false);
    if (currentAmount >= maxAmount) {
        if (Animator* anim = ingredientToBeAddedAnim.Get()) anim->FireTrigger("SlideOut");
        GoToNextObjective(true);
    }
}

bool AddRequiredAmountObjective::SuccessConditionMet() { return currentAmount == requiredAmount; }

void AddRequiredAmountObjective::FinalizeObjective() {
    Animator* anim = ingredientToBeAddedAnim.Get();
    // UpdateCount may already have slid the picture out at maxAmount, so the trigger is not fired
    // again once the animator is in that state.
    if (anim && !AnimatorUtils::IsInState(anim, "AddRequiredAmountSlideOut")) anim->FireTrigger("SlideOut");
    if (FoodPrepUtensil* utensil = foodPrepUtensil.Get()) {
        utensil->OnAddIngredient.RemoveListener(this, &AddRequiredAmountObjective::UpdateCount);
    }
}

}  // namespace simmer
