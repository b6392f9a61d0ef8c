/*
 * Adds up the time the microphone hears blowing and finishes once the total reaches
 * requiredBlowDuration. InitializeObjective switches the microphone object on and lets the player
 * go on at once; RunObjective does the timing. The cooled flag is both the perfect state and the
 * success condition.
 */
#include "game/objectives/BlowObjective.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/SingletonManager.h"
#include "game/hud/DialogueHintManager.h"
#include "game/input/MicrophoneManager.h"

namespace simmer {

void BlowObjective::Describe(TypeBuilder<BlowObjective>& type) {
    type.Base<Objective>()
        .Field("microphone", &BlowObjective::microphone)
        .Field("requiredBlowDuration", &BlowObjective::requiredBlowDuration)
        .Field("dialogueHint", &BlowObjective::dialogueHint)
        .Field("perfectState", &BlowObjective::perfectState);
}

void BlowObjective::OnCreate() {
    perfectState.HasBeenReached = [this] { return cooled; };
    ObjectiveStates.push_back(&perfectState);
}

void BlowObjective::InitializeObjective() {
    if (MicrophoneManager* listener = microphone.Get()) listener->Owner().SetActive(true);
    if (!dialogueHint.dialogueText.empty()) {
        if (auto* hints = SingletonManager::GetInstance<DialogueHintManager>()) hints->Show(dialogueHint);
    }
    // Without a microphone there may be nothing to hear: the player can always go on.
    GoToNextObjective(false);
}

void BlowObjective::RunObjective() {
    const MicrophoneManager* listener = microphone.Get();
    if (cooled || !listener || !listener->IsBlowing()) return;
    // Pauses do not reset the total: 1.0 second of blowing, a break and another 0.5 reach the
    // default 1.5.
    blownDuration += Time::DeltaTime();
    if (blownDuration < requiredBlowDuration) return;
    // Set before moving on; the test at the top then stops further timing and a second
    // GoToNextObjective(true).
    cooled = true;
    Log::Info("{0}: Cooled down", Name());
    GoToNextObjective(true);
}

bool BlowObjective::SuccessConditionMet() { return cooled; }

}  // namespace simmer
