/*
 * Waits for one outcome from the scene's InputListener, keeps it as the verdict and moves on after
 * a short delay.
 */
#include "game/objectives/PromptObjective.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/SingletonManager.h"
#include "game/prompts/InputListener.h"

namespace simmer {

void PromptObjective::Describe(TypeBuilder<PromptObjective>& type) { type.Base<Objective>().Field("moveOnDelay", &PromptObjective::moveOnDelay); }

void PromptObjective::InitializeObjective() {
    answeredWell = false;
    listener = SingletonManager::GetInstance<InputListener>();
    InputListener* l = listener.Get();
    if (!l) {
        // No prompt can be heard: let the player move on, unanswered.
        Log::Error("{0}: No InputListener in the scene", Name());
        // answeredWell is still false here, so moving on this way counts as a failure.
        GoToNextObjective(false);
        return;
    }
    l->OnSuccess.AddListener(this, &PromptObjective::Succeeded);
    l->OnFail.AddListener(this, &PromptObjective::Failed);
}

// Unsubscribes at once through FinalizeObjective instead of waiting for the objective to end. With
// the default delay of 1 second, another prompt outcome half a second later therefore cannot
// replace this answer.
void PromptObjective::Answered(bool successful) {
    answeredWell = successful;
    FinalizeObjective();
    CallLater(moveOnDelay, &PromptObjective::MoveOn);
}

void PromptObjective::FinalizeObjective() {
    if (InputListener* l = listener.Get()) {
        l->OnSuccess.RemoveListener(this, &PromptObjective::Succeeded);
        l->OnFail.RemoveListener(this, &PromptObjective::Failed);
    }
}

}  // namespace simmer
