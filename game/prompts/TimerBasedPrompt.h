#pragma once

#include "engine/core/Ref.h"
#include "game/prompts/OnEvaluatePromptRating.h"
#include "game/prompts/Prompt.h"
#include "game/prompts/PromptAreas.h"
#include "game/prompts/PromptRating.h"

namespace simmer {

class MarkerController;

// Rates where its marker stopped: the earlier the better, the end a miss.
class TimerBasedPrompt : public Prompt {
public:
    static void Describe(TypeBuilder<TimerBasedPrompt>& type);

    PromptAreas promptAreas;
    Ref<MarkerController> markerController;
    simmer::OnEvaluatePromptRating OnEvaluatePromptRating;

    PromptRating promptRating() const { return rating; }
    void Evaluate(MarkerController* marker);

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    PromptRating rating = PromptRating::Miss;
};

}  // namespace simmer
