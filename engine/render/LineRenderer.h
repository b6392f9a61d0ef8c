#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace simmer {

// A polyline of `width` world units through its points, drawn in the world
// with the sprites (same sorting rules). Points are world positions, or
// positions relative to the object when useWorldSpace is off.
class LineRenderer : public Component {
public:
    static void Describe(TypeBuilder<LineRenderer>& type);

    std::vector<Vec2> points;
    float width = 8;
    Color color;
    int drawOrder = 0;
    bool useWorldSpace = true;

    int PositionCount() const { return static_cast<int>(points.size()); }
    // New points start at the origin.
    void SetPositionCount(int count);
    // Out-of-range indices are ignored; depth is dropped, the line lies in the world's plane.
    void SetPosition(int index, Vec2 position);
    void SetPosition(int index, Vec3 position) { SetPosition(index, Vec2{position.x, position.y}); }
    Vec2 GetPosition(int index) const;
    void SetPositions(const std::vector<Vec2>& positions) { points = positions; }

    // The points in world space.
    std::vector<Vec2> WorldPoints() const;

    // Joins the world's drawables while enabled.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace simmer
