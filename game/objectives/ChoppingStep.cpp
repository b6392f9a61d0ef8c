/*
 * Takes a queue of ingredients through the same number of cuts, one at a time. Start copies the
 * authored list into the queue and brings up the first; SliceIngredient counts a cut and changes
 * the picture, while CheckGameState compares that count with the limit and either invokes OnEnd or
 * schedules the next ingredient. The check does not count, so a cut has to be counted before it.
 */
#include "game/objectives/ChoppingStep.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace simmer {

void ChoppingStep::Describe(TypeBuilder<ChoppingStep>& type) {
    type.Field("maxIngredientSlices", &ChoppingStep::maxIngredientSlices)
        .Field("ingredientsToSlice", &ChoppingStep::ingredientsToSlice)
        .Field("currentIngredientState", &ChoppingStep::currentIngredientState)
        .Field("OnEnd", &ChoppingStep::OnEnd)
        .Method("SliceIngredient", &ChoppingStep::SliceIngredient)
        .Method("CheckGameState", &ChoppingStep::CheckGameState);
}

void ChoppingStep::Start() {
    ingredientsLeft.assign(ingredientsToSlice.begin(), ingredientsToSlice.end());
    if (ingredientsLeft.empty()) {
        Log::Error("{0}: No ingredients to slice", Name());
        return;
    }
    BeginNextIngredient();
}

// The queue must not be empty here: Start returns early on an empty one, and CheckGameState
// schedules the next ingredient only when StageEnd is false.
void ChoppingStep::BeginNextIngredient() {
    sliceCount = 0;
    currentIngredient = ingredientsLeft.front();
    ingredientsLeft.pop_front();
    if (SceneObject* ingredient = currentIngredient.Get()) ingredient->SetActive(true);
}

void ChoppingStep::SliceIngredient() {
    Log::Info("Working!");
    ++sliceCount;
    SceneObject* ingredient = currentIngredient.Get();
    // Cuts made during the pause between ingredients run past the pictures; the last look stays.
    if (!ingredient || sliceCount >= static_cast<int>(currentIngredientState.size())) return;
    if (Image* image = ingredient->GetComponent<Image>()) {
        // The count has already gone up, so the first cut shows index 1; with 12 pictures the
        // eleventh cut shows index 11, the last.
        image->sprite = currentIngredientState[static_cast<std::size_t>(sliceCount)];
    }
}

void ChoppingStep::CheckGameState() {
    if (sliceCount < maxIngredientSlices) return;
    if (StageEnd()) {
        OnEnd.Invoke();
        return;
    }
    // A repeated check during the two-second pause restarts the wait; two waiting routines would
    // each take an ingredient off the queue.
    StopAllRoutines();
    StartRoutine(NextIngredient());
}

Routine ChoppingStep::NextIngredient() {
    co_await WaitSeconds{2};
    if (SceneObject* ingredient = currentIngredient.Get()) ingredient->SetActive(false);
    BeginNextIngredient();
}

}  // namespace simmer
