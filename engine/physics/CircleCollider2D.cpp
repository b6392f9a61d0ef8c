/*
 * Builds the circle from `radius`, or from the laid-out rectangle when the radius is zero or
 * negative.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& type) {
    type.Base<Collider2D>().Field("radius", &CircleCollider2D::radius);
}

bool CircleCollider2D::BuildWorldShape(WorldShape& out) const {
    out = {};
    out.circle = true;
    if (radius <= 0 && GetTransform().IsLaidOut()) {
        const Rect r = GetTransform().LaidOutRect();
        // The two mapped points differ by the offset alone, scaled and turned by the transform, so
        // the rectangle's centre shifts without adding the object's position twice.
        out.center = r.Center() + (ToWorld(Vec2{}) - ToWorld(-offset));
        out.radius = std::min(r.width, r.height) / 2;
        return out.radius > 0;
    }
    out.center = ToWorld(Vec2{});
    out.radius = (radius > 0 ? radius : 0.5f) * ScaleFactor();
    return out.radius > 0;
}

}  // namespace simmer
