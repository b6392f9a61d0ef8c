#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace simmer {

// A 2D shape on a scene object, taking part in trigger contacts and physics
// queries while it is enabled on an active object. It lives around its
// object's transform: in screen units on a laid-out (UI) object, in world
// units otherwise.
class Collider2D : public Component {
public:
    static void Describe(TypeBuilder<Collider2D>& type);

    bool isTrigger = false;
    Vec2 offset;

    // The shape in world (or, on laid-out objects, screen) units.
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

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Maps a point given relative to the collider's origin to world (or screen) units.
    Vec2 ToWorld(Vec2 local) const;
    // The corners of a laid-out object's rectangle in screen units, turned with the object.
    bool RectCorners(std::vector<Vec2>& out) const;
    float ScaleFactor() const;
};

}  // namespace simmer
