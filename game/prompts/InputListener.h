#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "game/prompts/OnEvaluatePromptRating.h"

namespace simmer {

// The scene's one place where prompt outcomes are re-raised: prompts are pool
// copies and cannot be bound to scene components, so reactions bind here.
class InputListener : public Component {
public:
    static void Describe(TypeBuilder<InputListener>& type);

    Event<> OnSuccess;
    Event<> OnFail;
    Event<> OnInputEnd;
    OnEvaluatePromptRating OnEvaluatePrompt;

    void InvokeOnSuccess() { OnSuccess.Invoke(); }
    void InvokeOnFail() { OnFail.Invoke(); }
    void InvokeOnInputEnd() { OnInputEnd.Invoke(); }
    void InvokeOnEvaluatePrompt(PromptRating rating) { OnEvaluatePrompt.Invoke(rating); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace simmer
