#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class RatingsManager;
class SceneData;

// A control's way to give one stage three stars, for trying the progression out.
class TestRatings : public Component {
public:
    static void Describe(TypeBuilder<TestRatings>& type);

    SceneData* stage = nullptr;

    void SaveRating();

    void Start() override;

private:
    Ref<RatingsManager> ratingsManager;
};

}  // namespace simmer
