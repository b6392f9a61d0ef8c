/*
 * Builds the polygon from its points, or from the laid-out rectangle when it has none.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {

void PolygonCollider2D::Describe(TypeBuilder<PolygonCollider2D>& type) {
    type.Base<Collider2D>().Field("points", &PolygonCollider2D::points);
}

bool PolygonCollider2D::BuildWorldShape(WorldShape& out) const {
    out = {};
    if (points.empty()) return RectCorners(out.points);
    // One or two points enclose nothing, so counts outside 3 to 8 yield no shape.
    if (points.size() < 3 || points.size() > kMaxPoints) return false;
    for (Vec2 p : points) out.points.push_back(ToWorld(p));
    return true;
}

}  // namespace simmer
