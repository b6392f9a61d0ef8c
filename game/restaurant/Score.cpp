/*
 * Adds up points and writes the total to its text on each update, so even a direct change to
 * TotalScore shows without a call to DisplayScore.
 */
#include "game/restaurant/Score.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace simmer {

void Score::Describe(TypeBuilder<Score>& type) {
    type.Field("ScoreText", &Score::ScoreText)
        .Field("TotalScore", &Score::TotalScore)
        .Method("EarnScore", &Score::EarnScore)
        .Method("DisplayScore", &Score::DisplayScore);
}

void Score::EarnScore(float scoreValue) { TotalScore += scoreValue; }

void Score::DisplayScore() {
    if (Text* text = ScoreText.Get()) text->text = Log::Format("{0}", TotalScore);
}

void Score::Update() { DisplayScore(); }

}  // namespace simmer
