#pragma once

#include "engine/core/Math.h"

namespace simmer {

class SceneObject;

// Where a kitchen item is: for UI items the screen point of their rect's
// pivot (they are placed by anchored position), for others the world position.
class ItemPosition {
public:
    static Vec2 Get(const SceneObject& object);
    static void Set(SceneObject& object, Vec2 position);
};

}  // namespace simmer
