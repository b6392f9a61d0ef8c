/*
 * Runs the scum's display routine and follows its progress through currentIndex, which both states
 * read. Reaching the under state offers Next, while success asks the scum itself whether it has
 * been displayed. FinalizeObjective stops the routine and drops the listener.
 */
#include "game/objectives/WaitForScumObjective.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/SingletonManager.h"
#include "game/hud/DialogueHintManager.h"
#include "game/kitchen/WaterScum.h"

namespace simmer {

void WaitForScumObjective::Describe(TypeBuilder<WaitForScumObjective>& type) {
    type.Base<Objective>()
        .Field("waterScum", &WaitForScumObjective::waterScum)
        .Field("dialogueHint", &WaitForScumObjective::dialogueHint)
        .Field("perfectState", &WaitForScumObjective::perfectState)
        .Field("underState", &WaitForScumObjective::underState);
}

void WaitForScumObjective::OnCreate() {
    perfectState.HasBeenReached = [this] {
        const WaterScum* scum = waterScum.Get();
        // The index equals the number of pieces once the last has been counted: with five pieces,
        // at 5. If there are just two pieces, an index of 2 satisfies this state and the under
        // state together.
        return scum && scum->currentIndex == static_cast<int>(scum->waterScum.size());
    };
    underState.HasBeenReached = [this] {
        const WaterScum* scum = waterScum.Get();
        return scum && scum->currentIndex == 2;
    };
    ObjectiveStates.push_back(&perfectState);
    ObjectiveStates.push_back(&underState);
}

void WaitForScumObjective::InitializeObjective() {
    if (WaterScum* scum = waterScum.Get()) {
        // The parent is switched on first, because an object under an inactive parent stays
        // inactive itself.
        if (SceneObject* parent = scum->Owner().Parent()) parent->SetActive(true);
        scum->Owner().SetActive(true);
        displayRoutine = StartRoutine(scum->Display());
    } else {
        // No scum to wait for: the player may move on, and the objective fails.
        GoToNextObjective(false);
    }
    if (!dialogueHint.dialogueText.empty()) {
        if (auto* hints = SingletonManager::GetInstance<DialogueHintManager>()) hints->Show(dialogueHint);
    }
    underState.OnStateReached.AddListener(this, &WaitForScumObjective::TwoPiecesShown);
}

void WaitForScumObjective::TwoPiecesShown(ObjectiveState*) { GoToNextObjective(false); }

bool WaitForScumObjective::SuccessConditionMet() {
    const WaterScum* scum = waterScum.Get();
    return scum && scum->Displayed();
}

void WaitForScumObjective::FinalizeObjective() {
    // The routine was started on this objective; stopping it keeps further pieces from appearing
    // after the player has moved on early.
    StopRoutine(displayRoutine);
    underState.OnStateReached.RemoveListener(this, &WaitForScumObjective::TwoPiecesShown);
}

}  // namespace simmer
