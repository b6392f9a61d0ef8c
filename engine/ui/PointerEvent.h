#pragma once

#include "engine/core/Math.h"

namespace simmer {

class SceneObject;

// One pointer (a finger, or the mouse standing in for it) as UI and collider targets see it.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position;       // screen pixels, y upwards
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // movement since the last frame
    // On release: whether the pointer is still over the object that took the press.
    bool releasedOverPress = false;
    SceneObject* pressed = nullptr;  // the object that took the press (valid during the call only)
};

}  // namespace simmer
