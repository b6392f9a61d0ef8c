/*
 * Supplies the geometry that collider shapes share and ties their lifetime to the physics world:
 * enabling a collider registers it, disabling it unregisters it. Derived classes build their
 * outline in BuildWorldShape, for which the helpers here apply offset, scale and rotation; Bounds
 * then works from that outline alone.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Physics2D.h"

namespace simmer {
namespace {
Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * math::kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

void Collider2D::Describe(TypeBuilder<Collider2D>& type) {
    type.Field("isTrigger", &Collider2D::isTrigger).Field("offset", &Collider2D::offset);
}

Vec2 Collider2D::ToWorld(Vec2 local) const { return GetTransform().ToWorldPoint(local + offset); }

bool Collider2D::RectCorners(std::vector<Vec2>& out) const {
    const Transform& transform = GetTransform();
    if (!transform.IsLaidOut()) return false;
    const Rect r = transform.LaidOutRect();
    const Vec2 origin = transform.Position();
    const float rotation = transform.Rotation();
    const Vec2 scale = transform.WorldScale();
    // The offset is scaled but not yet turned; it is added before Rotate so that it swings around
    // the object's position together with the corners.
    const Vec2 shift{offset.x * scale.x, offset.y * scale.y};
    out.clear();
    for (Vec2 corner : {r.Min(), Vec2{r.x + r.width, r.y}, r.Max(), Vec2{r.x, r.y + r.height}}) {
        out.push_back(origin + Rotate(corner - origin + shift, rotation));
    }
    return true;
}

float Collider2D::ScaleFactor() const {
    const Vec2 scale = GetTransform().WorldScale();
    // The larger axis wins and mirroring is ignored: a scale of (-2, 1) gives 2.
    return std::max(std::abs(scale.x), std::abs(scale.y));
}

Rect Collider2D::Bounds() const {
    WorldShape shape;
    if (!BuildWorldShape(shape)) return {};
    if (shape.circle) {
        return {shape.center.x - shape.radius, shape.center.y - shape.radius, shape.radius * 2, shape.radius * 2};
    }
    if (shape.points.empty()) return {};
    // Starting from a real point keeps the box from stretching to the world origin.
    Vec2 lo = shape.points[0];
    Vec2 hi = shape.points[0];
    for (Vec2 p : shape.points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void Collider2D::OnEnable() { Physics2D::Register(*this); }

void Collider2D::OnDisable() { Physics2D::Unregister(*this); }

}  // namespace simmer
