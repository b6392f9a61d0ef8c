#pragma once

#include <map>

#include "engine/core/Component.h"

namespace simmer {

class SceneData;

// The best star rating reached in each stage (a RatingsSaver keeps them between runs).
class RatingsManager : public Component {
public:
    static void Describe(TypeBuilder<RatingsManager>& type);

    // Keeps the higher of the stored and the new rating; a first rating is stored whatever it is.
    void UpdateStageRating(SceneData* stage, int rating);
    // 0 for a stage never rated.
    int LoadStageRating(SceneData* stage) const;
    void ResetProgress();
    const std::map<const SceneData*, int>& StageRatings() const { return stageRatings; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::map<const SceneData*, int> stageRatings;  // assets live for the run: keyed by identity
};

}  // namespace simmer
