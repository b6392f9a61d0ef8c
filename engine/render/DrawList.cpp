/*
 * Turns an unordered set of components into a list in hierarchy order and caches it. Add() and
 * Remove() edit the set and mark it changed; Ordered() asks Stale() whether that mark, the
 * hierarchy's revision or the loaded scenes differ from the last sort, and only then gives each
 * item a Place and sorts by it.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace simmer {
namespace {

// Where a component stands: its scene's index, the sibling indices from the
// root down, then its own index on the object.
struct Place {
    std::vector<std::size_t> path;
    std::size_t component = 0;
    DrawList::Item item;

    // Paths compare number by number: {0, 2} comes before {0, 2, 1}, its child, and both before
    // {0, 3}.
    bool operator<(const Place& other) const {
        // A shorter path that is a prefix of the other is an ancestor: it comes first.
        if (path != other.path) return path < other.path;
        return component < other.component;
    }
};

bool PlaceOf(const DrawList::Item& item, const std::vector<const Scene*>& scenes, Place& out) {
    const SceneObject& owner = item.component->Owner();
    auto scene = std::find(scenes.begin(), scenes.end(), &owner.GetScene());
    if (scene == scenes.end()) return false;
    out.path.clear();
    // Gathered from the object up to its root, then the scene, and reversed so that the scene's
    // index weighs most in the comparison.
    for (const SceneObject* o = &owner; o; o = o->Parent()) out.path.push_back(o->SiblingIndex());
    out.path.push_back(static_cast<std::size_t>(scene - scenes.begin()));
    std::reverse(out.path.begin(), out.path.end());
    out.component = 0;
    for (std::size_t i = 0; i < owner.ComponentCount(); ++i) {
        if (owner.GetComponentAt(i) == item.component) out.component = i;
    }
    out.item = item;
    return true;
}

std::vector<const Scene*> LoadedScenes() {
    std::vector<const Scene*> scenes;
    for (std::size_t i = 0; i < SceneManager::SceneCount(); ++i) scenes.push_back(SceneManager::GetSceneAt(i));
    return scenes;
}

}  // namespace

void DrawList::Add(Component& component, int kind) {
    for (const Item& item : items_) {
        // A component is held once; adding it again keeps its first kind.
        if (item.component == &component) return;
    }
    items_.push_back({&component, kind});
    changed_ = true;
}

void DrawList::Remove(Component& component) {
    auto it =
        std::find_if(items_.begin(), items_.end(), [&](const Item& item) { return item.component == &component; });
    if (it == items_.end()) return;
    items_.erase(it);
    changed_ = true;
}

bool DrawList::Stale() const {
    if (changed_ || hierarchyRevision_ != SceneObject::HierarchyRevision()) return true;
    if (scenes_.size() != SceneManager::SceneCount()) return true;
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i] != SceneManager::GetSceneAt(i)) return true;
    }
    return false;
}

const std::vector<DrawList::Item>& DrawList::Ordered() {
    if (!Stale()) return ordered_;
    scenes_ = LoadedScenes();
    std::vector<Place> places;
    places.reserve(items_.size());
    for (const Item& item : items_) {
        Place place;
        // Items of scenes not loaded are skipped here but stay in items_, so they return once
        // their scene is loaded.
        if (PlaceOf(item, scenes_, place)) places.push_back(std::move(place));
    }
    std::sort(places.begin(), places.end());
    ordered_.clear();
    for (const Place& place : places) ordered_.push_back(place.item);
    // Recorded together with scenes_ and changed_, or Stale() would ask for a new sort on every
    // call.
    hierarchyRevision_ = SceneObject::HierarchyRevision();
    changed_ = false;
    ++version_;
    return ordered_;
}

}  // namespace simmer
