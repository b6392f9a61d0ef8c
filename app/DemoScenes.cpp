/*
 * Builds two scenes in code, each registered under a name with a callback that fills the scene it
 * is handed. "Persistent" gets a camera, a fader and a controller wired to both, and "DemoStep"
 * gets a kitchen, an objective manager with two timed objectives and a Next button. One SceneData
 * made at registration ties them together: the controller has it as the scene to load and the
 * kitchen as its stage.
 */
#include "app/DemoScenes.h"

#include "app/DemoNextButton.h"
#include "app/TimedObjective.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Asset.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/SceneController.h"
#include "game/framework/SceneData.h"
#include "game/objectives/Kitchen.h"
#include "game/objectives/ObjectiveManager.h"

namespace simmer {
namespace {

// Hangs a timed objective under `manager`. `moveOnAfter` is derived as one more than `overAfter`,
// so 3.0 gives 4.0 and 1.2 gives 2.2, which leaves a gap between the two moments.
TimedObjective* AddObjective(Scene& scene, SceneObject* manager, const char* name, const char* description,
                             float perfectAfter, float overAfter) {
    SceneObject* object = scene.CreateObject(name, manager);
    auto* objective = object->AddComponent<TimedObjective>();
    objective->descriptionText = description;
    objective->perfectAfter = perfectAfter;
    objective->overAfter = overAfter;
    objective->moveOnAfter = overAfter + 1;
    return objective;
}

}  // namespace

void RegisterDemoScenes(const DemoSettings& settings) {
    // Both callbacks copy this pointer, so the asset has to live as long as the scenes can be
    // built.
    SceneData* demoStep = Assets::Create<SceneData>("DemoStep");
    // Has to match the name the step is registered under below.
    demoStep->SceneName = "DemoStep";

    SceneManager::RegisterScene("Persistent", [demoStep](Scene& scene) {
        SceneObject* cameraObject = scene.CreateObject("Main Camera");
        auto* camera = cameraObject->AddComponent<Camera>();
        SceneObject* fader = scene.CreateObject("Fader");
        auto* faderGroup = fader->AddComponent<CanvasGroup>();
        SceneObject* controllerObject = scene.CreateObject("SceneController");
        auto* controller = controllerObject->AddComponent<SceneController>();
        controller->mainCamera = camera;
        controller->faderCanvasGroup = faderGroup;
        controller->sceneDataToLoad = demoStep;
    });

    // `settings` is copied, because the callback can run after the caller's reference is gone.
    SceneManager::RegisterScene("DemoStep", [demoStep, settings](Scene& scene) {
        SceneObject* kitchenObject = scene.CreateObject("Kitchen");
        auto* kitchen = kitchenObject->AddComponent<Kitchen>();
        kitchen->StageScene = demoStep;
        kitchen->Equipment = scene.CreateObject("Equipment", kitchenObject);

        SceneObject* managerObject = scene.CreateObject("Objectives");
        auto* manager = managerObject->AddComponent<ObjectiveManager>();
        AddObjective(scene, managerObject, "SimmerBroth", "Simmer the broth", 1.0f, 3.0f);
        // The simulated player is slow here, so this one is overdone and fails.
        AddObjective(scene, managerObject, "RestDough", "Rest the dough", 1.0f, 1.2f);

        SceneObject* buttonObject = scene.CreateObject("NextButton");
        auto* button = buttonObject->AddComponent<DemoNextButton>();
        button->objectiveManager = manager;
        button->autoPress = settings.autoPlay;
        button->quitWhenDone = settings.autoPlay;
    });
}

}  // namespace simmer
