/*
 * Adds up step ratings as their final evaluations are raised, and averages them when asked.
 */
#include "game/rating/RecipeRating.h"

#include "engine/data/TypeBuilder.h"
#include "game/rating/StepRating.h"

namespace simmer {

void RecipeRating::Describe(TypeBuilder<RecipeRating>& type) {
    type.Field("stepRatings", &RecipeRating::stepRatings).Method("AddRating", &RecipeRating::AddRating);
}

int RecipeRating::FinalRating() const {
    if (stepRatings.empty()) return 0;
    // Steps not yet heard count as zero: one 5 heard out of two steps gives 5 / 2 = 2.
    return sum / static_cast<int>(stepRatings.size());
}

void RecipeRating::AddRating(StepRating* stepRating) {
    if (stepRating) sum += stepRating->Rating;
}

void RecipeRating::OnEnable() {
    for (const auto& rating : stepRatings) {
        if (StepRating* r = rating.Get()) listeners.emplace_back(r, r->OnFinalEvaluation.AddListener(this, &RecipeRating::AddRating));
    }
}

void RecipeRating::OnDisable() {
    // Walks the recorded pairs, not stepRatings, so each id goes back to the step that issued it.
    for (auto& [rating, id] : listeners) {
        if (StepRating* r = rating.Get()) r->OnFinalEvaluation.RemoveListener(id);
    }
    listeners.clear();
}

}  // namespace simmer
