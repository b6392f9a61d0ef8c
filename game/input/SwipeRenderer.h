#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/SwipeData.h"

namespace simmer {

class LineRenderer;

// Draws the last swipe as a straight line with the line renderer on its own
// object, for `clearDelayTime` seconds.
class SwipeRenderer : public Component {
public:
    static void Describe(TypeBuilder<SwipeRenderer>& type);

    float clearDelayTime = 1;
    // Distance from the camera at which screen points are placed in the world.
    float zOffset = 10;

    void RenderSwipe(SwipeData swipeData);
    void ClearLineRender();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<LineRenderer> lineRenderer;
};

}  // namespace simmer
