#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace simmer {

// A loaded scene: its root objects in order. Scenes are loaded and unloaded
// through the SceneManager; objects created in a live scene get their calls at once.
class Scene {
public:
    explicit Scene(std::string name, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int Handle() const { return handle_; }
    // True once the scene has finished loading and until it starts unloading.
    bool IsLoaded() const { return live_; }

    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    std::size_t RootCount() const { return roots_.size(); }
    SceneObject* GetRoot(std::size_t index) const { return roots_[index].get(); }
    // Finds an object by a path of names from a root, "Canvas/NextButton".
    SceneObject* Find(std::string_view path) const;

private:
    friend class Engine;
    friend class SceneObject;

    std::string name_;
    int handle_;
    bool live_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace simmer
