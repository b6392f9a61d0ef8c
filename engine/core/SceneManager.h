#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/LoadHandle.h"
#include "engine/events/Notification.h"

namespace simmer {

class Scene;

// Scenes by name, loaded additively and asynchronously beside each other.
// A load or unload requested in one frame completes in the routine phase of
// the next: creation and enable calls run, then awaiting routines resume.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // Where scenes come from when no builder is registered under a name.
    using Source = std::function<bool(std::string_view name, Scene& scene)>;
    // Whether the source holds a scene of that name, without building it.
    using SourceHas = std::function<bool(std::string_view name)>;

    static void RegisterScene(std::string name, Builder builder);
    static void SetSceneSource(Source source, SourceHas has = nullptr);
    // A scene registered under the name.
    static bool HasScene(std::string_view name);
    // A scene registered under the name, or a safe name the source holds:
    // what a load of that name would find. Logs nothing.
    static bool CanLoadScene(std::string_view name);

    static LoadHandle LoadSceneAsync(std::string_view name);
    static LoadHandle UnloadSceneAsync(Scene& scene);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene& scene);
    static std::size_t SceneCount();
    static Scene* GetSceneAt(std::size_t index);
    static Scene* GetSceneByName(std::string_view name);

    // Raised after a scene has been unloaded (its disable and destroy calls have run).
    static Notification<Scene&>& sceneUnloaded();

    // Says that the named scene is about to be loaded (a switch to it has begun), so that
    // what it will need can be made ready before its first frame: the renderer reads its
    // pictures. Subscribers hear it through scenePreparing().
    static void PrepareScene(const std::string& name);
    static Notification<const std::string&>& scenePreparing();
};

}  // namespace simmer
