#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace simmer {

// A 2D shape on a scene object, taking part in trigger contacts and physics
// queries while it is enabled on an active object. On an object with a UiRect
// it lives in screen units around the rect's pivot; otherwise in world units
// around the transform.
class Collider2D : public Component {
public:
    static void Describe(TypeBuilder<Collider2D>& type);

    bool isTrigger = false;
    Vec2 offset;

    // The shape in world (or, on UI objects, screen) units.
    struct WorldShape {
        bool circle = false;
        std::vector<Vec2> points;  // convex outline, counter-clockwise or not
        Vec2 center;
        float radius = 0;
        bool operator==(const WorldShape&) const = default;
    };
    virtual bool BuildWorldShape(WorldShape& out) const = 0;

    // The axis-aligned box around the shape; empty when it has none.
    Rect Bounds() const;
    bool IsUi() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Maps a point given relative to the collider's origin to world (or screen) units.
    Vec2 ToWorld(Vec2 local) const;
    // The UiRect's corners in screen units, when the object has one.
    bool RectCorners(std::vector<Vec2>& out) const;
    float ScaleFactor() const;
};

}  // namespace simmer
