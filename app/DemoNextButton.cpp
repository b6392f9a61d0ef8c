/*
 * Links the objectives' events to the manager's end call: Start subscribes to them, they raise or
 * lower `shown`, and Press ends the current objective while `shown` is up.
 */
#include "app/DemoNextButton.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/objectives/Objective.h"
#include "game/objectives/ObjectiveManager.h"

namespace simmer {

RunLocal<bool> DemoNextButton::pressRequested;
RunLocal<bool> DemoNextButton::autoPlay;

void DemoNextButton::Describe(TypeBuilder<DemoNextButton>& type) {
    type.Field("objectiveManager", &DemoNextButton::objectiveManager)
        .Field("pressDelay", &DemoNextButton::pressDelay)
        .Method("Press", &DemoNextButton::Press);
}

void DemoNextButton::Start() {
    if (!objectiveManager) {
        Log::Error("{0}: No objective manager", Name());
        return;
    }
    for (auto& objective : objectiveManager->Objectives()) {
        objective->OnReadyForNext.AddListener(this, &DemoNextButton::OnReady);
        objective->OnAutomaticallyGoToNext.AddListener(this, [this](Objective*) {
            // Press returns at once while `shown` is false, so it is raised first.
            shown = true;
            Press();
        });
        objective->OnEnd.AddListener(this, [this](Objective*) { shown = false; });
    }
    objectiveManager->OnAllObjectivesDone.AddListener(this, [] {
        if (*autoPlay) Application::Quit();
    });
}

void DemoNextButton::OnReady(Objective*) {
    shown = true;
    if (*autoPlay) CallLater(pressDelay, &DemoNextButton::Press);
}

void DemoNextButton::Update() {
    // The request is cleared even when Press then does nothing, so a press made while the button
    // is hidden is dropped, not kept.
    if (!*pressRequested) return;
    *pressRequested = false;
    Press();
}

void DemoNextButton::Press() {
    if (!shown || !objectiveManager) return;
    // Lowered before the call, since lowering it afterwards could wipe out a raise that came
    // during it.
    shown = false;
    objectiveManager->EndCurrentObjective();
}

}  // namespace simmer
