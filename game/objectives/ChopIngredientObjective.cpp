/*
 * Has the player cut a Choppable until it reports its last slice. The cuts and their count live in
 * the Choppable; this objective shows it, forwards presses in tap mode and watches MaxSliceReached
 * through perfectState. Reaching that state calls SliceEnd, which lets the player go on and closes
 * the chopping.
 */
#include "game/objectives/ChopIngredientObjective.h"

#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "game/objectives/Choppable.h"

namespace simmer {

void ChopIngredientObjective::Describe(TypeBuilder<ChopIngredientObjective>& type) {
    type.Base<Objective>()
        .Field("ingredientToSlice", &ChopIngredientObjective::ingredientToSlice)
        .Field("tap", &ChopIngredientObjective::tap)
        .Field("perfectState", &ChopIngredientObjective::perfectState)
        .Method("SliceIngredient", &ChopIngredientObjective::SliceIngredient);
}

void ChopIngredientObjective::OnCreate() {
    perfectState.HasBeenReached = [this] { return SuccessConditionMet(); };
    ObjectiveStates.push_back(&perfectState);
}

void ChopIngredientObjective::OnEnable() {}

void ChopIngredientObjective::InitializeObjective() {
    // The end hangs on the state being reached, so it comes the same way for swipes, which go
    // straight to the Choppable, and for taps.
    perfectState.OnStateReached.AddListener(this, [this](ObjectiveState*) { SliceEnd(); });
    if (Choppable* ingredient = ingredientToSlice.Get()) ingredient->Owner().SetActive(true);
}

void ChopIngredientObjective::RunObjective() {
    // The press is not tested against the ingredient's position, so in tap mode a press anywhere
    // cuts.
    if (tap && Input::MousePressed(0)) SliceIngredient();
}

void ChopIngredientObjective::SliceIngredient() {
    if (Choppable* ingredient = ingredientToSlice.Get()) ingredient->OnChop();
}

void ChopIngredientObjective::SliceEnd() {
    GoToNextObjective(false);
    if (Choppable* ingredient = ingredientToSlice.Get()) ingredient->OnChopEnd();
}

bool ChopIngredientObjective::SuccessConditionMet() {
    Choppable* ingredient = ingredientToSlice.Get();
    // A missing ingredient counts as not finished.
    return ingredient && ingredient->MaxSliceReached();
}

void ChopIngredientObjective::FinalizeObjective() {
    StopAllRoutines();
    if (Choppable* ingredient = ingredientToSlice.Get()) ingredient->Owner().SetActive(false);
}

}  // namespace simmer
