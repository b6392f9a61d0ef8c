/*
 * Builds and searches the object tree of one scene, which owns its roots directly and deeper
 * objects through their parents.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

namespace simmer {

Scene::Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

// Roots go one at a time, last first, each with its whole subtree.
Scene::~Scene() {
    while (!roots_.empty()) roots_.pop_back();
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    // The parent's scene takes over, so a child and its parent share one scene.
    if (parent && &parent->GetScene() != this) return parent->GetScene().CreateObject(std::move(name), parent);
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return raw;
}

SceneObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != head) continue;
        if (slash == std::string_view::npos) return root.get();
        // Root names may repeat: a miss below this root moves on to the next one of that name.
        if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace simmer
