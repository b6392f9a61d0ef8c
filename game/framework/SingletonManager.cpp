/*
 * Keeps a list of registered components with one entry per type and drops a scene's entries when
 * that scene unloads. Registration, removal and lookup all reach the list through Instances, whose
 * first call also subscribes the sweep to the scene manager.
 */
#include "game/framework/SingletonManager.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace simmer {

RunLocal<SingletonManager::Table> SingletonManager::singletonInstances;

namespace {
RunLocal<bool> subscribedToUnload;
}

SingletonManager::Table& SingletonManager::Instances() {
    // Subscribing on first access is early enough, since before it there is no entry to sweep.
    if (!*subscribedToUnload) {
        *subscribedToUnload = true;
        SceneManager::sceneUnloaded().Subscribe([](Scene& scene) { OnSceneUnloaded(scene); });
    }
    return *singletonInstances;
}

void SingletonManager::Add(std::type_index type, const std::string& fullName, Component* obj) {
    Table& table = Instances();
    auto it = std::find_if(table.entries.begin(), table.entries.end(), [&](const Entry& e) { return e.type == type; });
    // Only the type is compared, so an entry whose component is gone still blocks a new
    // registration until it is removed.
    if (it != table.entries.end()) {
        throw DuplicateKeyError("The class " + fullName + " has a registered instance already");
    }
    table.entries.push_back({type, fullName, Ref<Component>(obj), obj ? obj->Owner().GetScene().Name() : ""});
}

void SingletonManager::Remove(std::type_index type) {
    std::erase_if(Instances().entries, [&](const Entry& e) { return e.type == type; });
}

Component* SingletonManager::Find(std::type_index type) {
    for (const Entry& e : Instances().entries) {
        if (e.type == type) return e.instance.Get();
    }
    return nullptr;
}

void SingletonManager::OnSceneUnloaded(Scene& scene) {
    Log::Info("Scene unloaded: {0}", scene.Name());
    Table& table = Instances();
    // The copy keeps the full names readable for the log after Remove has erased the live entries.
    std::vector<Entry> snapshot = table.entries;
    std::vector<std::type_index> selected;
    for (const Entry& e : snapshot) {
        Component* c = e.instance.Get();
        // A live component counts by the scene it is in now: one registered in A and since moved
        // to B stays when A unloads. The stored name serves only for a component that is gone.
        const std::string& sceneName = c ? c->Owner().GetScene().Name() : e.sceneName;
        if (sceneName == scene.Name()) selected.push_back(e.type);
    }
    for (const std::type_index& type : selected) {
        auto it = std::find_if(snapshot.begin(), snapshot.end(), [&](const Entry& e) { return e.type == type; });
        Remove(type);
        Log::Info("Removed:{0}", ShortTypeName(it->fullName));
    }
}

}  // namespace simmer
