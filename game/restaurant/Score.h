#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class Text;

// The points earned in the restaurant, shown as they grow.
class Score : public Component {
public:
    static void Describe(TypeBuilder<Score>& type);

    Ref<Text> ScoreText;
    float TotalScore = 0;

    void EarnScore(float scoreValue);
    void DisplayScore();

    void Update() override;
};

}  // namespace simmer
