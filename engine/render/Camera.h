#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace simmer {

// An orthographic camera looking at the world's plane from the screen's side.
// It stands at kDepth in front of the plane (z = 0), centred on its object's
// position, and fills the logical screen; screen points are pixels, y upwards.
class Camera : public Component {
public:
    static void Describe(TypeBuilder<Camera>& type);

    static constexpr float kDepth = -10;

    // Half of the visible height in world units; the default shows one unit per screen pixel.
    float viewHalfHeight = 960;
    Color backgroundColor{0.98f, 0.93f, 0.84f, 1};

    // The first enabled camera on an active object, in scene and hierarchy order; null when none.
    // Cameras join the list this reads as they are enabled and leave it as they are disabled.
    static Camera* Primary();

    void OnEnable() override;
    void OnDisable() override;

    // Screen pixels per world unit.
    float PixelsPerUnit() const;

    Vec2 ScreenToWorld(Vec2 screenPoint) const;
    Vec2 WorldToScreen(Vec2 worldPoint) const;
    // With depth: a screen point's z is its distance in front of the camera.
    Vec3 ScreenToWorld(Vec3 screenPoint) const;
    Vec3 WorldToScreen(Vec3 worldPoint) const;

    struct Ray {
        Vec3 origin;
        Vec3 direction;
    };
    // Orthographic: every ray starts on the camera's plane and looks straight at the world.
    Ray RayThrough(Vec2 screenPoint) const;
};

}  // namespace simmer
