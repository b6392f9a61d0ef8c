#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/ListenerList.h"

namespace simmer {

class StepRating;

// The average of a recipe's rush-step ratings.
class RecipeRating : public Component {
public:
    static void Describe(TypeBuilder<RecipeRating>& type);

    // The best rating of a step, and the one it starts from.
    static constexpr int MAX_RATING = 5;

    std::vector<Ref<StepRating>> stepRatings;

    // The sum of the ratings heard, over the number of steps, rounded towards zero.
    int FinalRating() const;
    void AddRating(StepRating* stepRating);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::pair<Ref<StepRating>, ListenerId>> listeners;
    int sum = 0;
};

}  // namespace simmer
