/*
 * Keeps a queue of ready copies per template and lends them in rotation. CreatePool has to run
 * first for a template, since ReuseObject does nothing for one it does not know. The manager is
 * reachable through SingletonManager only while enabled.
 */
#include "game/framework/PoolManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Template.h"
#include "engine/ui/UiRect.h"
#include "game/framework/SingletonManager.h"

namespace simmer {

void PoolManager::OnEnable() { SingletonManager::Register<PoolManager>(this); }

void PoolManager::OnDisable() { SingletonManager::UnRegister<PoolManager>(); }

void PoolManager::CreatePool(Template* tmpl, int poolSize, SceneObject* source) {
    if (!tmpl) {
        Log::Error("{0}: No template to pool", Name());
        return;
    }
    if (poolDictionary.contains(tmpl)) return;
    // The entry exists from here on, even if no copy gets made, so a later CreatePool for this
    // template returns early.
    std::deque<ObjectInstance>& pool = poolDictionary[tmpl];

    SceneObject* parent = source;
    if (!parent) {
        parent = Owner().GetScene().CreateObject(tmpl->Name() + " Pool");
        parent->SetParent(&Owner(), true);
    }
    for (int i = 0; i < poolSize; ++i) {
        // Made under the parent directly: the same local placement as a copy
        // re-parented there afterwards, and always in the parent's scene.
        SceneObject* copy = Instantiate(tmpl, parent);
        if (!copy) return;
        // Read before the copy is wrapped and ever moved, while it still has the template's
        // placement.
        if (i == 0) {
            const UiRect* rect = copy->GetComponent<UiRect>();
            templatePositions[tmpl] = rect ? rect->offset : copy->transform.LocalPosition();
        }
        pool.emplace_back(copy);
    }
}

void PoolManager::ReuseObject(Template* tmpl, Vec3 position, float rotation) {
    auto it = poolDictionary.find(tmpl);
    if (it == poolDictionary.end()) return;
    std::deque<ObjectInstance>& pool = it->second;
    if (pool.empty()) {
        Log::Error("{0}: The pool of {1} has no objects to reuse", Name(), tmpl->Name());
        return;
    }
    // The front entry moves to the back and is the one reused: A, B, C becomes B, C, A, and A is
    // placed.
    pool.push_back(pool.front());
    pool.pop_front();
    pool.back().Reuse(position, rotation);
}

Vec2 PoolManager::TemplatePosition(const Template* tmpl) const {
    auto it = templatePositions.find(tmpl);
    return it == templatePositions.end() ? Vec2{} : it->second;
}

}  // namespace simmer
