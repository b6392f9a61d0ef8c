/*
 * Runs scene switches as one routine that spans many frames, while the scene holding the
 * controller stays loaded. Start and FadeAndLoadScene both lead to FadeAndSwitchScenes, which
 * checks the name, darkens the screen, swaps the content scene and lifts the fader. The events
 * around the swap let other components store and restore their values. The main camera fills in
 * whenever no content scene is active.
 */
#include "game/framework/SceneController.h"
#include "engine/data/TypeBuilder.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Asset.h"
#include "engine/render/Camera.h"
#include "game/framework/FadeRoutine.h"
#include "game/framework/SceneData.h"
#include "game/framework/SingletonManager.h"

namespace simmer {

RunLocal<SceneLoadEvent> SceneController::beforeSceneUnload;
RunLocal<SceneLoadEvent> SceneController::afterSceneLoad;

SceneLoadEvent& SceneController::BeforeSceneUnload() { return *beforeSceneUnload; }
SceneLoadEvent& SceneController::AfterSceneLoad() { return *afterSceneLoad; }

// Registered on creation, before Start, so that SwitchTo can find the controller.
void SceneController::OnCreate() { SingletonManager::Register<SceneController>(this); }

void SceneController::Start() { StartRoutine(StartUp()); }

Routine SceneController::StartUp() {
    // Dark from the outset, so the persistent scene is not seen before the first content scene.
    if (faderCanvasGroup) faderCanvasGroup->alpha = 1;
    if (!sceneDataToLoad) {
        Log::Error("{0}: No scene to load", Name());
        co_return;
    }
    co_await FadeAndSwitchScenes(sceneDataToLoad->SceneName);
}

// Has to run before StartUp reads sceneDataToLoad. Only the first controller found is changed.
bool SceneController::StartWith(const std::string& sceneName) {
    for (std::size_t i = 0; i < SceneManager::SceneCount(); ++i) {
        Scene* scene = SceneManager::GetSceneAt(i);
        for (std::size_t r = 0; r < scene->RootCount(); ++r) {
            if (auto* controller = scene->GetRoot(r)->GetComponentInChildren<SceneController>(true)) {
                // A new SceneData, because the one the controller refers to may be shared with
                // others and must keep its name.
                auto* start = Assets::Create<SceneData>("StartScene");
                start->SceneName = sceneName;
                controller->sceneDataToLoad = start;
                return true;
            }
        }
    }
    return false;
}

// True means only that a controller was found; the request may still be dropped or refused.
bool SceneController::SwitchTo(const std::string& sceneName) {
    SceneController* controller = SingletonManager::GetInstance<SceneController>();
    if (!controller) return false;
    controller->FadeAndLoadScene(sceneName);
    return true;
}

void SceneController::FadeAndLoadScene(const std::string& sceneName) {
    // A switch that is already under way wins; the later request is dropped.
    if (isFading || isSwitching) return;
    StartRoutine(FadeAndSwitchScenes(sceneName));
}

bool SceneController::CanSwitchTo(const std::string& sceneName) {
    // Only the controller's own scene is refused here; the name of the current content scene
    // passes this test.
    if (sceneName == Owner().GetScene().Name()) {
        Log::Error("{0}: '{1}' is the scene that stays loaded; it cannot be loaded again", Name(), sceneName);
    } else if (!SceneManager::CanLoadScene(sceneName)) {
        Log::Error("{0}: There is no scene named '{1}' to load", Name(), sceneName);
    } else {
        return true;
    }
    // Stay where we are, in view: nothing has been unloaded.
    if (faderCanvasGroup) {
        // Matters most for the first switch, where StartUp has already made the screen dark.
        faderCanvasGroup->alpha = 0;
        faderCanvasGroup->blocksInput = false;
    }
    Scene* active = SceneManager::GetActiveScene();
    if (!active || active == &Owner().GetScene()) SetMainCameraActive(true);
    return false;
}

// Takes the name by value: the routine outlives the call, and a reference could dangle after the
// first co_await.
Routine SceneController::FadeAndSwitchScenes(std::string sceneName) {
    // Checked before anything is unloaded, so that a wrong name leaves the player where they are.
    if (!CanSwitchTo(sceneName)) co_return;
    isSwitching = true;
    Log::Info("Loading scene {0}", sceneName);
    SceneManager::PrepareScene(sceneName);

    co_await FadeRoutine(faderCanvasGroup, 1, fadeDuration, isFading);
    BeforeSceneUnload().Raise();
    // Switched on before the unload, as the content scene's own camera goes away with it.
    SetMainCameraActive(true);

    Scene* active = SceneManager::GetActiveScene();
    // Unloading the controller's own scene would take the controller and this routine with it.
    if (active && active != &Owner().GetScene()) {
        co_await SceneManager::UnloadSceneAsync(*active);
    } else {
        co_await NextFrame();  // the first switch: only the persistent scene is loaded
    }

    co_await LoadSceneAndSetActive(sceneName);
    AfterSceneLoad().Raise();
    // Should the load still fail, the camera of the scene that stays shows it rather than nothing.
    Scene* now = SceneManager::GetActiveScene();
    // Off when a content scene is active, on when there is none.
    SetMainCameraActive(!now || now == &Owner().GetScene());
    isSwitching = false;
    co_await FadeRoutine(faderCanvasGroup, 0, fadeDuration, isFading);
}

Routine SceneController::LoadSceneAndSetActive(std::string sceneName) {
    LoadHandle load = SceneManager::LoadSceneAsync(sceneName);
    co_await load;
    if (!load.Succeeded()) co_return;  // the scene manager has said why
    // Takes the scene just loaded to be the last in the manager's list.
    if (Scene* loaded = SceneManager::GetSceneAt(SceneManager::SceneCount() - 1)) {
        SceneManager::SetActiveScene(*loaded);
    }
}

void SceneController::SetMainCameraActive(bool active) {
    // Switches the camera's whole object, not just the component.
    if (mainCamera) mainCamera->Owner().SetActive(active);
}

void SceneController::Describe(TypeBuilder<SceneController>& type) {
    type.Field("mainCamera", &SceneController::mainCamera)
        .Field("debugMode", &SceneController::debugMode)
        .Field("sceneDataToLoad", &SceneController::sceneDataToLoad)
        .Field("faderCanvasGroup", &SceneController::faderCanvasGroup)
        .Field("fadeDuration", &SceneController::fadeDuration)
        .Method("FadeAndLoadScene", &SceneController::FadeAndLoadScene);
}

}  // namespace simmer
