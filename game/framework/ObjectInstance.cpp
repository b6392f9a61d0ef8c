/*
 * Wraps one pooled copy, which is switched off on construction and switched on and placed by
 * Reuse. The copy can be destroyed elsewhere, so each use checks the reference first.
 */
#include "game/framework/ObjectInstance.h"

#include "engine/core/SceneObject.h"
#include "game/framework/PoolObject.h"

namespace simmer {

ObjectInstance::ObjectInstance(SceneObject* objectInstance) : copy(objectInstance) {
    if (!objectInstance) return;
    // Looked up once: a PoolObject added to the copy later is not told about reuse.
    poolObjectScript = objectInstance->GetComponent<PoolObject>();
    hasPoolObjectComponent = poolObjectScript.Get() != nullptr;
    objectInstance->SetActive(false);
}

void ObjectInstance::Reuse(Vec3 position, float rotation) {
    SceneObject* object = copy.Get();
    if (!object) return;  // destroyed by someone else, e.g. with its scene
    object->SetActive(true);
    // A UI copy's local position is its anchored position.
    if (object->transform.IsLaidOut()) {
        object->transform.SetLocalPosition(Vec2(position.x, position.y));
    } else {
        object->transform.SetPosition(Vec2(position.x, position.y));
        object->transform.SetRotation(rotation);
    }
    // Comes last, so the script finds the copy already active and in its new place.
    if (hasPoolObjectComponent) {
        if (PoolObject* poolObject = poolObjectScript.Get()) poolObject->OnObjectReuse();
    }
}

void ObjectInstance::SetParent(SceneObject* parent, bool keepWorldPlacement) {
    if (SceneObject* object = copy.Get()) object->SetParent(parent, keepWorldPlacement);
}

}  // namespace simmer
