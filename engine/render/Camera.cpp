/*
 * Converts between screen pixels and world units, and keeps the list of enabled cameras from which
 * Primary() takes the first. The conversions share one scale, PixelsPerUnit(), and one anchor: the
 * middle of the screen is the object's position.
 */
#include "engine/render/Camera.h"

#include "engine/core/RunLocal.h"
#include "engine/core/Screen.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/DrawList.h"

namespace simmer {
namespace {
// The live cameras, kept in hierarchy order the way the world's drawables are.
RunLocal<DrawList> cameras;
}  // namespace

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Field("viewHalfHeight", &Camera::viewHalfHeight).Field("backgroundColor", &Camera::backgroundColor);
}

// The cast holds because only OnEnable() adds to this list, and it adds cameras.
Camera* Camera::Primary() {
    const std::vector<DrawList::Item>& live = cameras->Ordered();
    return live.empty() ? nullptr : static_cast<Camera*>(live.front().component);
}

void Camera::OnEnable() { cameras->Add(*this); }
void Camera::OnDisable() { cameras->Remove(*this); }

// A view height of zero or less falls back to one pixel per unit, which avoids dividing by zero.
float Camera::PixelsPerUnit() const {
    return viewHalfHeight > 0 ? static_cast<float>(Screen::Height()) / (2 * viewHalfHeight) : 1.0f;
}

// At 2 pixels per unit, a point 100 pixels right of the centre lies 50 units right of the object.
// WorldToScreen() is the exact reverse, so change both together.
Vec2 Camera::ScreenToWorld(Vec2 screenPoint) const {
    const Vec2 centre{Screen::Width() / 2.0f, Screen::Height() / 2.0f};
    return GetTransform().Position() + (screenPoint - centre) / PixelsPerUnit();
}

Vec2 Camera::WorldToScreen(Vec2 worldPoint) const {
    const Vec2 centre{Screen::Width() / 2.0f, Screen::Height() / 2.0f};
    return centre + (worldPoint - GetTransform().Position()) * PixelsPerUnit();
}

Vec3 Camera::ScreenToWorld(Vec3 screenPoint) const {
    Vec2 p = ScreenToWorld(Vec2{screenPoint.x, screenPoint.y});
    // With kDepth at -10, a screen z of 10 lands on the world's plane at z = 0.
    return {p.x, p.y, kDepth + screenPoint.z};
}

Vec3 Camera::WorldToScreen(Vec3 worldPoint) const {
    Vec2 p = WorldToScreen(Vec2{worldPoint.x, worldPoint.y});
    return {p.x, p.y, worldPoint.z - kDepth};
}

Camera::Ray Camera::RayThrough(Vec2 screenPoint) const {
    Vec2 p = ScreenToWorld(screenPoint);
    return {{p.x, p.y, kDepth}, {0, 0, 1}};
}

}  // namespace simmer
