#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace simmer {

class SceneObject;

// Routes pointers to what lies under them: a press goes to the UI graphic
// drawn on top of those that take pointers there (the UI pass's draw order,
// read from the top down, honouring canvas groups), then to the world below the UI, and from the
// object hit to the nearest object up its parents that handles pointer calls.
// The press's object gets the drags and the release.
class EventSystem {
public:
    // The control the player last pressed; a press on anything else clears it.
    static SceneObject* SelectedObject();
    static void SetSelectedObject(SceneObject* object);

    // The topmost UI graphic under the point, or null.
    static SceneObject* UiTargetAt(Vec2 screenPoint);
    // Finds world objects (colliders) under a point when no UI graphic is hit.
    static void SetWorldTargetFinder(std::function<SceneObject*(Vec2)> finder);

    // Sends this frame's touches to their targets; the engine's input phase calls it.
    static void ProcessPointers();
};

}  // namespace simmer
