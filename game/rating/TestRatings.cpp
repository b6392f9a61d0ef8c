/*
 * Gives one chosen stage a fixed rating of 3 through the shared RatingsManager, which is looked up
 * once at start; without a manager, SaveRating does nothing.
 */
#include "game/rating/TestRatings.h"

#include "engine/data/TypeBuilder.h"
#include "game/framework/SceneData.h"
#include "game/framework/SingletonManager.h"
#include "game/progression/RatingsManager.h"

namespace simmer {

void TestRatings::Describe(TypeBuilder<TestRatings>& type) {
    type.Field("stage", &TestRatings::stage).Method("SaveRating", &TestRatings::SaveRating);
}

void TestRatings::Start() { ratingsManager = SingletonManager::GetInstance<RatingsManager>(); }

void TestRatings::SaveRating() {
    if (RatingsManager* ratings = ratingsManager.Get()) ratings->UpdateStageRating(stage, 3);
}

}  // namespace simmer
