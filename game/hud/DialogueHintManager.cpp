/*
 * Carries hint lines from objective states to a rotating pool of bubbles that OnCreate builds.
 * When an objective begins, ShowState is added to its states; a reached state passes its hint to
 * Show, which queues it behind a held line or hands it to ShowNow. Update runs the hold down and
 * then releases the queue. `bubbles` and `shownInFrame` run in parallel, and `shownCount` picks
 * the next slot.
 */
#include "game/hud/DialogueHintManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/SingletonManager.h"
#include "game/hud/DialogueHintDisplay.h"
#include "game/objectives/Objective.h"
#include "game/objectives/ObjectiveManager.h"

namespace simmer {

void DialogueHintManager::Describe(TypeBuilder<DialogueHintManager>& type) {
    type.Field("objectiveManager", &DialogueHintManager::objectiveManager)
        .Field("dialogueHintPanel", &DialogueHintManager::dialogueHintPanel)
        .Field("dialogueHintDisplayPrefab", &DialogueHintManager::dialogueHintDisplayPrefab)
        .Field("poolCount", &DialogueHintManager::poolCount)
        .Method("Show", &DialogueHintManager::Show);
}

void DialogueHintManager::OnCreate() {
    SingletonManager::Register<DialogueHintManager>(this);
    if (!dialogueHintDisplayPrefab) {
        Log::Error("{0}: No dialogue hint template", Name());
        return;
    }
    for (int i = 0; i < poolCount; ++i) {
        SceneObject* copy = Instantiate(dialogueHintDisplayPrefab, dialogueHintPanel.Get());
        auto* bubble = copy ? copy->GetComponent<DialogueHintDisplay>() : nullptr;
        if (!bubble) {
            Log::Error("{0}: The dialogue hint template has no DialogueHintDisplay", Name());
            // Bubbles made before the failure stay in the pool, and ShowNow rotates over however
            // many there are.
            return;
        }
        bubbles.emplace_back(bubble);
        // Pushed together with the bubble so that one index serves both lists; -1 means no line
        // given yet.
        shownInFrame.push_back(-1);
    }
}

void DialogueHintManager::OnDestroy() { SingletonManager::UnRegister<DialogueHintManager>(); }

void DialogueHintManager::Start() {
    if (!objectiveManager) return;
    for (const auto& objective : objectiveManager->Objectives()) {
        if (!objective) continue;
        objective->OnBegin.AddListener(this, &DialogueHintManager::SubscribeToEvent);
        objective->OnEnd.AddListener(this, &DialogueHintManager::HideEarlierHints);
    }
}

void DialogueHintManager::SubscribeToEvent(Objective* objective) {
    if (objective->ObjectiveStates.empty()) {
        Log::Info("{0}State Count: {1}", objective->Name(), objective->ObjectiveStates.size());
        return;
    }
    // States are listened to only from the moment their objective begins, so a state of a later
    // objective shows nothing before then.
    for (ObjectiveState* state : objective->ObjectiveStates) {
        state->OnStateReached.AddListener(this, &DialogueHintManager::ShowState);
    }
}

void DialogueHintManager::HideEarlierHints(Objective* objective) {
    // After the last one there is nothing to mislead: its closing line stays over the step's end.
    const ObjectiveManager* manager = objectiveManager.Get();
    if (manager && !manager->Objectives().empty() && manager->Objectives().back().Get() == objective) return;
    for (std::size_t i = 0; i < bubbles.size(); ++i) {
        DialogueHintDisplay* bubble = bubbles[i].Get();
        // A line given in the frame the objective ends has the current frame number and stays:
        // ending in frame 120, a bubble stamped 120 is kept and one stamped 80 slides out.
        if (bubble && bubble->Shown() && shownInFrame[i] != Time::FrameCount()) bubble->Hide();
    }
}

void DialogueHintManager::ShowState(ObjectiveState* objectiveState) {
    if (!objectiveState->dialogueHint.dialogueText.empty()) Show(objectiveState->dialogueHint);
}

void DialogueHintManager::Show(const DialogueHint& dialogueHint) {
    if (holdLeft > 0) {
        waiting.push_back(dialogueHint);
        return;
    }
    ShowNow(dialogueHint);
}

void DialogueHintManager::ShowAndHold(const DialogueHint& dialogueHint, float seconds) {
    // Show comes before the hold is set, or the line would be queued behind itself. If an earlier
    // hold is still running it does queue, and the longer time wins: 1.2 seconds left and 2 asked
    // gives 2.
    Show(dialogueHint);
    holdLeft = std::max(holdLeft, seconds);
}

void DialogueHintManager::Update() {
    if (holdLeft <= 0) return;
    holdLeft -= Time::DeltaTime();
    if (holdLeft > 0) return;
    while (!waiting.empty()) {
        // Copied before pop_front, which destroys the queued element that a reference would point
        // to. The hold has run out by now, so ShowNow is called directly, oldest line first.
        const DialogueHint next = waiting.front();
        waiting.pop_front();
        ShowNow(next);
    }
}

void DialogueHintManager::ShowNow(const DialogueHint& dialogueHint) {
    const int count = static_cast<int>(bubbles.size());
    // An empty pool (no template, or poolCount 0) has nowhere to show a hint.
    if (count == 0) return;
    const int chosen = shownCount % count;
    DialogueHintDisplay* bubble = bubbles[static_cast<std::size_t>(chosen)].Get();
    // Adding `count` keeps the index from going negative on the first hint: with 3 bubbles and
    // shownCount 0 it gives 2, and with shownCount 4 the chosen bubble is 1 and the previous one
    // 0.
    DialogueHintDisplay* previous = bubbles[(count + shownCount - 1) % count].Get();
    if (!bubble) return;
    if (previous) {
        const bool sameText = previous->dialogueText && previous->dialogueText->text == dialogueHint.dialogueText;
        // Returning before shownCount advances leaves the rotation where it was. The same text is
        // shown again once its bubble has gone.
        if (sameText && previous->Shown()) return;
        if (!sameText && previous->Shown()) previous->Hide();
    }
    bubble->Owner().MoveToEnd();
    if (bubble->characterPortrait) bubble->characterPortrait->sprite = dialogueHint.characterPortrait;
    if (bubble->dialogueText) bubble->dialogueText->text = dialogueHint.dialogueText;
    bubble->Show(true);
    shownInFrame[static_cast<std::size_t>(chosen)] = Time::FrameCount();
    ++shownCount;
}

}  // namespace simmer
