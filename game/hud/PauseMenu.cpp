/*
 * Pauses by setting the time scale to 0 and resumes by putting back the scale it found. Escape,
 * lost focus and scene switches all go through Pause and Resume, where the `paused` flag makes a
 * repeated call do nothing. SwitchTo resumes before it hands the scene name to the
 * SceneController.
 */
#include "game/hud/PauseMenu.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "game/framework/SceneController.h"
#include "game/framework/SceneData.h"
#include "game/framework/SingletonManager.h"

namespace simmer {

void PauseMenu::Describe(TypeBuilder<PauseMenu>& type) {
    type.Field("panel", &PauseMenu::panel)
        .Field("mapScene", &PauseMenu::mapScene)
        .Method("Pause", &PauseMenu::Pause)
        .Method("Resume", &PauseMenu::Resume)
        .Method("RestartStep", &PauseMenu::RestartStep)
        .Method("BackToMap", &PauseMenu::BackToMap)
        .Faults(&PauseMenu::AuthoredFaults);
}

std::vector<std::string> PauseMenu::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (!panel) faults.emplace_back("No panel to show while paused");
    if (!mapScene) faults.emplace_back("No map scene to go back to");
    return faults;
}

void PauseMenu::OnEnable() {
    // The panel starts hidden even if the scene was authored with it visible.
    if (SceneObject* shown = panel.Get()) shown->SetActive(false);
    Application::OnFocusLost().Subscribe(this, &PauseMenu::Pause);
}

void PauseMenu::OnDisable() {
    Application::OnFocusLost().Unsubscribe(this, &PauseMenu::Pause);
    // Leaving with the menu open must not leave the next scene without time.
    if (paused) Resume();
}

void PauseMenu::Update() {
    if (!Input::KeyPressed(Key::Escape)) return;
    if (paused) {
        Resume();
    } else {
        Pause();
    }
}

void PauseMenu::Pause() {
    // Focus can be lost with the menu already open. Without this return, a second Pause would save
    // 0 as scaleBefore, and Resume would leave time stopped.
    if (paused) return;
    SceneController* controller = SingletonManager::GetInstance<SceneController>();
    if (controller && controller->IsFading()) return;
    paused = true;
    scaleBefore = Time::TimeScale();
    Time::SetTimeScale(0);
    if (SceneObject* shown = panel.Get()) shown->SetActive(true);
    Log::Info("Paused");
}

void PauseMenu::Resume() {
    if (!paused) return;
    paused = false;
    // Restores the saved scale rather than 1, so a game that ran at 0.5 before the pause goes on
    // at 0.5.
    Time::SetTimeScale(scaleBefore);
    if (SceneObject* shown = panel.Get()) shown->SetActive(false);
    Log::Info("Resumed");
}

// Restarting means loading the scene that this menu itself belongs to, by its name.
void PauseMenu::RestartStep() { SwitchTo(Owner().GetScene().Name()); }

void PauseMenu::BackToMap() {
    if (!mapScene) {
        Log::Error("{0}: No map scene to go back to", Name());
        return;
    }
    SwitchTo(mapScene->SceneName);
}

void PauseMenu::SwitchTo(const std::string& sceneName) {
    Resume();
    // With no SceneController registered the call ends after the resume, and the player stays in
    // the current scene.
    if (SceneController* controller = SingletonManager::GetInstance<SceneController>()) {
        controller->FadeAndLoadScene(sceneName);
    }
}

}  // namespace simmer
