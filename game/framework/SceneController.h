#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"
#include "engine/events/Notification.h"
#include "engine/render/Camera.h"
#include "engine/routines/Routine.h"
#include "engine/ui/CanvasGroup.h"

namespace simmer {

class SceneData;

using SceneLoadEvent = Notification<>;

// Lives in the persistent scene and switches content scenes behind a
// full-screen fader: fade out, unload the active content scene, load the next
// additively, make it active, fade in.
class SceneController : public Component {
public:
    static void Describe(TypeBuilder<SceneController>& type);

    Ref<Camera> mainCamera;
    bool debugMode = false;
    SceneData* sceneDataToLoad = nullptr;
    Ref<CanvasGroup> faderCanvasGroup;
    float fadeDuration = 1;

    // Raised with the screen dark, before the old content scene unloads.
    static SceneLoadEvent& BeforeSceneUnload();
    // Raised with the screen still dark, once the new scene is loaded and active.
    static SceneLoadEvent& AfterSceneLoad();

    // Points the first switch of the loaded scenes' controller at `sceneName` instead of the
    // scene its data names (a player started in a given scene); false when none is loaded.
    static bool StartWith(const std::string& sceneName);

    // Ignored while a switch is under way. A name that no scene has is
    // refused with an error before anything is unloaded.
    void FadeAndLoadScene(const std::string& sceneName);
    // Fades the loaded scene out and the named one in, as a button leading there would;
    // false when no scene controller is loaded.
    static bool SwitchTo(const std::string& sceneName);
    bool IsFading() const { return isFading; }

    void OnCreate() override;
    void Start() override;

private:
    Routine StartUp();
    Routine FadeAndSwitchScenes(std::string sceneName);
    Routine LoadSceneAndSetActive(std::string sceneName);
    void SetMainCameraActive(bool active);
    // False, with an error and the fader lifted, for a name no switch can load.
    bool CanSwitchTo(const std::string& sceneName);

    bool isFading = false;
    bool isSwitching = false;

    static RunLocal<SceneLoadEvent> beforeSceneUnload;
    static RunLocal<SceneLoadEvent> afterSceneLoad;
};

}  // namespace simmer
