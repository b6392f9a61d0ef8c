/*
 * Puts the engine's scene state behind static calls: the builders, the fallback source, the queue
 * of requests and the list of scenes all live in the current engine's SceneState. Load and unload
 * calls only append a pending entry and return its handle, so no scene is built or torn down
 * inside them. Lookups read the scenes list directly.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/ContentName.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace simmer {
namespace {
Engine::SceneState& State() { return Engine::Current().Scenes(); }
}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
    State().builders[std::move(name)] = std::move(builder);
}

void SceneManager::SetSceneSource(Source source, SourceHas has) {
    State().source = std::move(source);
    State().sourceHas = std::move(has);
}

bool SceneManager::HasScene(std::string_view name) {
    return State().builders.find(name) != State().builders.end();
}

bool SceneManager::CanLoadScene(std::string_view name) {
    if (HasScene(name)) return true;
    const auto& state = State();
    // Both callbacks must be set: a source given without a SourceHas makes this false for names
    // that have no builder.
    return IsSafeContentName(name) && state.source && state.sourceHas && state.sourceHas(name);
}

LoadHandle SceneManager::LoadSceneAsync(std::string_view name) {
    auto& state = State();
    LoadHandle operation;
    // The name is copied because the caller's view may not outlive the request.
    state.pending.push_back({true, std::string(name), state.nextHandle++, operation, Engine::Current().FrameCount()});
    return operation;
}

LoadHandle SceneManager::UnloadSceneAsync(Scene& scene) {
    LoadHandle operation;
    // The entry holds the handle, not a pointer; the handle tells apart two loaded scenes that
    // share a name.
    State().pending.push_back({false, scene.Name(), scene.Handle(), operation, Engine::Current().FrameCount()});
    return operation;
}

Scene* SceneManager::GetActiveScene() { return State().active; }

bool SceneManager::SetActiveScene(Scene& scene) {
    // A refused scene leaves the active one as it was.
    if (!scene.IsLoaded()) return false;
    State().active = &scene;
    return true;
}

std::size_t SceneManager::SceneCount() { return State().scenes.size(); }

Scene* SceneManager::GetSceneAt(std::size_t index) {
    auto& scenes = State().scenes;
    return index < scenes.size() ? scenes[index].get() : nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& scene : State().scenes) {
        if (scene->Name() == name) return scene.get();
    }
    return nullptr;
}

Notification<Scene&>& SceneManager::sceneUnloaded() { return State().unloaded; }

void SceneManager::PrepareScene(const std::string& name) { State().preparing.Raise(name); }

Notification<const std::string&>& SceneManager::scenePreparing() { return State().preparing; }

}  // namespace simmer
