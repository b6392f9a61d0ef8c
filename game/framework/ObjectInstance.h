#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace simmer {

class PoolObject;
class SceneObject;

// One pooled copy of a template, as the pool manager's queue holds it.
class ObjectInstance {
public:
    // Takes the copy's parts and deactivates it.
    explicit ObjectInstance(SceneObject* objectInstance);

    // Activates the copy at `position` with `rotation` (degrees). A UI copy is
    // placed by its anchored position instead and keeps its rotation; z is
    // not used either way.
    void Reuse(Vec3 position, float rotation);
    void SetParent(SceneObject* parent, bool keepWorldPlacement);

    SceneObject* Copy() const { return copy.Get(); }

private:
    Ref<SceneObject> copy;  // its transform is the copy's placement, laid out for a UI copy
    bool hasPoolObjectComponent = false;
    Ref<PoolObject> poolObjectScript;
};

}  // namespace simmer
