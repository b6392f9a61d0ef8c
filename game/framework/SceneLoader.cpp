/*
 * Passes the name held by a SceneData to the one SceneController, which does the switching. A
 * missing scene or controller ends in a logged error and no switch.
 */
#include "game/framework/SceneLoader.h"
#include "engine/data/TypeBuilder.h"

#include "engine/core/Log.h"
#include "game/framework/SceneController.h"
#include "game/framework/SceneData.h"
#include "game/framework/SingletonManager.h"

namespace simmer {

RunLocal<Ref<SceneController>> SceneLoader::sceneController;

void SceneLoader::Start() {
    // The lookup runs only while the shared reference is empty, so later loaders reuse what an
    // earlier one found.
    if (!*sceneController) *sceneController = SingletonManager::GetInstance<SceneController>();
}

void SceneLoader::LoadScene(SceneData* sceneDataToLoad) {
    if (!sceneDataToLoad) {
        Log::Error("{0}: No scene to load", Name());
        return;
    }
    // Still empty if no controller had registered when Start ran.
    SceneController* controller = sceneController->Get();
    if (!controller) {
        Log::Error("{0}: No SceneController registered", Name());
        return;
    }
    controller->FadeAndLoadScene(sceneDataToLoad->SceneName);
}

void SceneLoader::Describe(TypeBuilder<SceneLoader>& type) { type.Method("LoadScene", &SceneLoader::LoadScene); }

}  // namespace simmer
