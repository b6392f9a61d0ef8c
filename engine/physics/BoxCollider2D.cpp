/*
 * Builds the box's four corners, from the laid-out rectangle or from `size` around the origin.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& type) {
    type.Base<Collider2D>().Field("size", &BoxCollider2D::size);
}

bool BoxCollider2D::BuildWorldShape(WorldShape& out) const {
    out = {};
    if (size == Vec2{} && RectCorners(out.points)) return true;
    // A zero size with no layout gives half-sides of 0.5; a size of 4 x 2 gives corners at (-2,
    // -1) to (2, 1).
    const Vec2 half = size == Vec2{} ? Vec2{0.5f, 0.5f} : size / 2;
    for (Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, half, Vec2{-half.x, half.y}}) {
        out.points.push_back(ToWorld(corner));
    }
    return true;
}

}  // namespace simmer
