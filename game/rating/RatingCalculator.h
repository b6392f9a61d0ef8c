#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/ListenerList.h"
#include "game/prompts/PromptRating.h"
#include "game/rating/RatingEvent.h"

namespace simmer {

class ObjectiveManager;
class RatingsManager;
class SceneData;
class StepRating;

// Rates a finished step one to three stars by the share of its objectives
// that succeeded (or, for a rush, the share of its five points kept), stores
// the rating as the stage's best and raises it.
class RatingCalculator : public Component {
public:
    static void Describe(TypeBuilder<RatingCalculator>& type);

    Ref<ObjectiveManager> objectiveManager;
    float maxOneStar = 0.5f;
    float maxTwoStar = 0.7f;
    RatingEvent OnFinalRatingCalculated;

    void IncreasePromptRatingCount(PromptRating promptRating);
    void EvaluateFinalRating();
    // Bound to a rush step's StepRating.OnFinalEvaluation.
    void EvaluateStepRating(StepRating* stepRating);
    int PromptRatingCount(PromptRating rating) const;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    int StarsFor(float share) const;
    void Publish(int stars);

    std::map<PromptRating, int> promptRatings;
    Ref<RatingsManager> ratingsManager;
    SceneData* stage = nullptr;
    ListenerId doneListener = 0;
};

}  // namespace simmer
