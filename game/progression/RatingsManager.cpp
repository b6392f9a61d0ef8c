/*
 * Keeps a map from stage scene to best rating and is reachable as a singleton while enabled.
 * Writing only ever raises a stored value, and reading an unknown stage adds no entry.
 */
#include "game/progression/RatingsManager.h"

#include "engine/data/TypeBuilder.h"
#include "game/framework/SceneData.h"
#include "game/framework/SingletonManager.h"

namespace simmer {

void RatingsManager::Describe(TypeBuilder<RatingsManager>& type) {
    type.Method("ResetProgress", &RatingsManager::ResetProgress);
}

void RatingsManager::OnEnable() { SingletonManager::Register<RatingsManager>(this); }

void RatingsManager::OnDisable() { SingletonManager::UnRegister<RatingsManager>(); }

void RatingsManager::UpdateStageRating(SceneData* stage, int rating) {
    // emplace leaves an existing entry alone and returns added as false, so one lookup covers both
    // cases: stored 2 and new 3 gives 3, stored 3 and new 1 stays 3.
    auto [it, added] = stageRatings.emplace(stage, rating);
    if (!added && rating > it->second) it->second = rating;
}

int RatingsManager::LoadStageRating(SceneData* stage) const {
    auto it = stageRatings.find(stage);
    return it == stageRatings.end() ? 0 : it->second;
}

void RatingsManager::ResetProgress() { stageRatings = {}; }

}  // namespace simmer
