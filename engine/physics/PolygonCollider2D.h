#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace simmer {

// A convex outline of at most eight points (their hull is used) around the
// collider's origin. With no points it takes a UI object's laid-out rectangle.
class PolygonCollider2D : public Collider2D {
public:
    static void Describe(TypeBuilder<PolygonCollider2D>& type);

    static constexpr std::size_t kMaxPoints = 8;

    std::vector<Vec2> points;

    bool BuildWorldShape(WorldShape& out) const override;
};

}  // namespace simmer
