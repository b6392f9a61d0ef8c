/*
 * Ties a saver's Save and Load to the scene switch and to the stopping of the run. The key is made
 * once on creation; from then on the events call the derived class's overrides for as long as the
 * component is enabled.
 */
#include "game/framework/Saver.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/SaveData.h"
#include "game/framework/SceneController.h"

namespace simmer {

void Saver::OnCreate() {
    // Only reported: the component goes on and its events still arrive, so overrides must check
    // saveData themselves.
    if (!saveData) Log::Error("{0}: No save data", Name());
    key = SetKey();
}

void Saver::OnEnable() {
    SceneController::BeforeSceneUnload().Subscribe(this, &Saver::Save);
    SceneController::AfterSceneLoad().Subscribe(this, &Saver::Load);
    Application::OnStopping().Subscribe(this, &Saver::Save);
}

// Must mirror OnEnable, pair for pair.
void Saver::OnDisable() {
    SceneController::BeforeSceneUnload().Unsubscribe(this, &Saver::Save);
    SceneController::AfterSceneLoad().Unsubscribe(this, &Saver::Load);
    Application::OnStopping().Unsubscribe(this, &Saver::Save);
}

void Saver::Describe(TypeBuilder<Saver>& type) {
    type.Field("uniqueIdentifier", &Saver::uniqueIdentifier).Field("saveData", &Saver::saveData);
}

}  // namespace simmer
