/*
 * Plays the player's part in a demo run. With autoPlay set, Start listens to the objectives: each
 * ready event starts a routine that clicks the Next button through the pointer, and the end of all
 * objectives schedules Quit 3 seconds later. Start reads autoPlay once, so SetAutoPlay has to come
 * before it.
 */
#include "game/hud/DemoNextButton.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/objectives/Objective.h"
#include "game/objectives/ObjectiveManager.h"

namespace simmer {

RunLocal<bool> DemoNextButton::autoPlay;

void DemoNextButton::Describe(TypeBuilder<DemoNextButton>& type) {
    type.Field("objectiveManager", &DemoNextButton::objectiveManager)
        .Field("nextButton", &DemoNextButton::nextButton)
        .Field("pressDelay", &DemoNextButton::pressDelay);
}

void DemoNextButton::Start() {
    if (!*autoPlay) return;
    if (!objectiveManager || !nextButton) {
        Log::Error("{0}: No objective manager or Next button", Name());
        return;
    }
    for (auto& objective : objectiveManager->Objectives()) {
        objective->OnReadyForNext.AddListener(this, &DemoNextButton::OnReady);
    }
    objectiveManager->OnAllObjectivesDone.AddListener(this, [this] { CallLater(3, &DemoNextButton::Quit); });
}

void DemoNextButton::Quit() { Application::Quit(); }

void DemoNextButton::OnReady(Objective*) { StartRoutine(PressWhenReady()); }

Routine DemoNextButton::PressWhenReady() {
    co_await WaitSeconds{pressDelay};
    // The wait also ends when the button is gone, so the reference is read again below before it
    // is used.
    co_await WaitUntil{[this] { return !nextButton || nextButton->IsInteractable(); }};
    Button* button = nextButton.Get();
    if (!button) co_return;
    const Vec2 at = button->GetTransform().LaidOutRect().Center();
    // Press and release fall in different frames and share one position, even if the button moves
    // in between.
    Input::PressPointer(at);
    co_await NextFrame();
    Input::ReleasePointer(at);
}

}  // namespace simmer
