/*
 * Turns a share of success into one to three stars, and reaches that point by two ways.
 * EvaluateFinalRating runs when the objective manager reports its objectives done, heard between
 * OnEnable and OnDisable, while EvaluateStepRating is handed a StepRating by its caller. Both take
 * their share through StarsFor and end in Publish, which uses the stage and the ratings manager
 * looked up in Start. The prompt counts are a tally of their own and do not enter the stars.
 */
#include "game/rating/RatingCalculator.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/SceneData.h"
#include "game/framework/SingletonManager.h"
#include "game/objectives/Kitchen.h"
#include "game/objectives/Objective.h"
#include "game/objectives/ObjectiveManager.h"
#include "game/progression/RatingsManager.h"
#include "game/rating/RecipeRating.h"
#include "game/rating/StepRating.h"

namespace simmer {

void RatingCalculator::Describe(TypeBuilder<RatingCalculator>& type) {
    type.Field("objectiveManager", &RatingCalculator::objectiveManager)
        .Field("maxOneStar", &RatingCalculator::maxOneStar)
        .Field("maxTwoStar", &RatingCalculator::maxTwoStar)
        .Field("OnFinalRatingCalculated", &RatingCalculator::OnFinalRatingCalculated)
        .Method("IncreasePromptRatingCount", &RatingCalculator::IncreasePromptRatingCount)
        .Method("EvaluateFinalRating", &RatingCalculator::EvaluateFinalRating)
        .Method("EvaluateStepRating", &RatingCalculator::EvaluateStepRating);
}

void RatingCalculator::OnEnable() {
    if (ObjectiveManager* manager = objectiveManager.Get()) {
        doneListener = manager->OnAllObjectivesDone.AddListener(this, [this] { EvaluateFinalRating(); });
    }
}

void RatingCalculator::OnDisable() {
    if (ObjectiveManager* manager = objectiveManager.Get()) manager->OnAllObjectivesDone.RemoveListener(doneListener);
}

void RatingCalculator::Start() {
    ratingsManager = SingletonManager::GetInstance<RatingsManager>();
    if (auto* kitchen = GetComponent<Kitchen>()) stage = kitchen->StageScene;
}

void RatingCalculator::IncreasePromptRatingCount(PromptRating promptRating) {
    // The map creates a missing entry at zero, so the first prompt of a kind counts as 1.
    int count = ++promptRatings[promptRating];
    Log::Info("{0} count: {1}", EnumToString(promptRating), count);
}

int RatingCalculator::PromptRatingCount(PromptRating rating) const {
    // Looked up with find, since the indexing operator would insert an entry and cannot be used in
    // a const method.
    auto it = promptRatings.find(rating);
    return it == promptRatings.end() ? 0 : it->second;
}

void RatingCalculator::EvaluateFinalRating() {
    ObjectiveManager* manager = objectiveManager.Get();
    if (!manager) return;
    int correct = 0;
    for (const auto& objective : manager->Objectives()) {
        // An empty entry is not a success, yet it still counts in the size below and so lowers the
        // share.
        if (objective && objective->Successful()) ++correct;
    }
    Log::Info("Correct: {0}", correct);
    // With no objectives the share is undefined (NaN) and fails both tests: one star.
    const float share = static_cast<float>(correct) / static_cast<float>(manager->Objectives().size());
    Log::Info("Correct %: {0}", share);
    Publish(StarsFor(share));
}

void RatingCalculator::EvaluateStepRating(StepRating* stepRating) {
    if (!stepRating) return;
    // Converted before dividing: as integers, 4 / 5 would be 0 instead of 0.8.
    const float share = static_cast<float>(stepRating->Rating) / static_cast<float>(RecipeRating::MAX_RATING);
    Log::Info("Correct %: {0}", share);
    Publish(StarsFor(share));
}

int RatingCalculator::StarsFor(float share) const {
    // Both limits are exclusive. With the defaults, 2 of 3 objectives (0.67) give two stars, 4 of
    // 5 (0.8) give three, and exactly half stays at one.
    if (share > maxTwoStar) return 3;
    if (share > maxOneStar) return 2;
    return 1;
}

void RatingCalculator::Publish(int stars) {
    Log::Info("Rating: {0}", stars);
    // The manager is told before the event is raised, and the event goes out even when there is no
    // manager.
    if (RatingsManager* ratings = ratingsManager.Get()) ratings->UpdateStageRating(stage, stars);
    OnFinalRatingCalculated.Invoke(stars);
}

}  // namespace simmer
