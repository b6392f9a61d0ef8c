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

// Rates a finished step one to three stars by the share of its objectives
// that succeeded, stores the rating as the stage's best and raises it.
class RatingCalculator : public Component {
public:
    static void Describe(TypeBuilder<RatingCalculator>& type);

    Ref<ObjectiveManager> objectiveManager;
    float maxOneStar = 0.5f;
    float maxTwoStar = 0.7f;
    RatingEvent OnFinalRatingCalculated;

    void IncreasePromptRatingCount(PromptRating promptRating);
    void EvaluateFinalRating();
    int PromptRatingCount(PromptRating rating) const;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    std::map<PromptRating, int> promptRatings;
    Ref<RatingsManager> ratingsManager;
    SceneData* stage = nullptr;
    ListenerId doneListener = 0;
};

}  // namespace simmer
