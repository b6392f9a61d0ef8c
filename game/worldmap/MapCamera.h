#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace simmer {

// On the world map's camera: it glides after the walking character up and
// down the map, and a press that moves far enough drags the map to look
// around. It never shows past the map's edges: its y stays in [minY, maxY].
class MapCamera : public Component {
public:
    static void Describe(TypeBuilder<MapCamera>& type);

    // How far, in screen pixels, a press may wander and still be a tap.
    static constexpr float kDragPixels = 24;
    static bool IsDrag(Vec2 pressedAt, Vec2 pointer) { return (pointer - pressedAt).SqrLength() > kDragPixels * kDragPixels; }

    Ref<SceneObject> target;
    float minY = 0;
    float maxY = 0;
    // The share of the way to the character left after one second is e^-followRate.
    float followRate = 6;

    // Puts the camera on its target at once, as when the map opens.
    void SnapToTarget();
    bool Dragging() const { return dragging; }

    std::vector<std::string> AuthoredFaults() const;

    void Start() override;
    void AfterUpdate() override;

private:
    float ClampedY(float y) const { return math::Clamp(y, minY, maxY); }
    void SetY(float y);
    void UpdateDrag();

    bool pressed = false;
    bool dragging = false;
    bool following = true;
    Vec2 pressPoint;
    float pressY = 0;
    Vec2 lastTarget;
};

}  // namespace simmer
