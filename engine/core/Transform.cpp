/*
 * Derives world placement on demand by walking up the parents, so no world value is stored that
 * could go stale. World setters convert to local values and pass them to the local setters, which
 * end in MarkChanged. When a layout is attached it supplies position and offset instead, while
 * rotation still adds up through the parents.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace simmer {
namespace {
// Turns the x axis towards the y axis: (1, 0) by 90 degrees gives (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * math::kDegToRad;
    float c = std::cos(r);
    float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
const Transform* ParentTransform(const SceneObject& owner) {
    return owner.Parent() ? &owner.Parent()->transform : nullptr;
}
}  // namespace

Vec2 Transform::LocalPosition() const { return layout_ ? layout_->LaidOutOffset() : localPosition_; }

void Transform::SetLocalPosition(Vec2 position) {
    if (layout_) {
        layout_->SetLaidOutOffset(position);
    } else {
        localPosition_ = position;
    }
    MarkChanged();
}
void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkChanged();
}
void Transform::SetLocalScale(Vec2 scale) {
    localScale_ = scale;
    MarkChanged();
}

Vec2 Transform::Position() const {
    if (layout_) return layout_->LaidOutPosition();
    const Transform* parent = ParentTransform(owner_);
    return parent ? parent->ToWorldPoint(localPosition_) : localPosition_;
}
void Transform::SetPosition(Vec2 worldPosition) {
    if (layout_) {
        // The offset moves the origin one for one: the parents' scale does not reach it.
        SetLocalPosition(layout_->LaidOutOffset() + (worldPosition - layout_->LaidOutPosition()));
        return;
    }
    const Transform* parent = ParentTransform(owner_);
    SetLocalPosition(parent ? parent->ToLocalPoint(worldPosition) : worldPosition);
}
float Transform::Rotation() const {
    const Transform* parent = ParentTransform(owner_);
    // A plain sum that is not wrapped: a parent at 300 and a local 100 give 400.
    return (parent ? parent->Rotation() : 0.0f) + localRotation_;
}
void Transform::SetRotation(float worldDegrees) {
    const Transform* parent = ParentTransform(owner_);
    SetLocalRotation(worldDegrees - (parent ? parent->Rotation() : 0.0f));
}
Vec2 Transform::WorldScale() const {
    if (layout_) return localScale_;
    const Transform* parent = ParentTransform(owner_);
    Vec2 p = parent ? parent->WorldScale() : Vec2{1, 1};
    return {p.x * localScale_.x, p.y * localScale_.y};
}

Vec2 Transform::ToWorldPoint(Vec2 localPoint) const {
    if (layout_) {
        return layout_->LaidOutPosition() +
               Rotate({localPoint.x * localScale_.x, localPoint.y * localScale_.y}, Rotation());
    }
    // The order is scale, rotate, move, then the parent's turn. With scale 2, rotation 90 and
    // position (5, 0), the point (1, 0) becomes (2, 0), (0, 2) and then (5, 2).
    Vec2 scaled{localPoint.x * localScale_.x, localPoint.y * localScale_.y};
    Vec2 inParent = Rotate(scaled, localRotation_) + localPosition_;
    const Transform* parent = ParentTransform(owner_);
    return parent ? parent->ToWorldPoint(inParent) : inParent;
}
Vec2 Transform::ToLocalPoint(Vec2 worldPoint) const {
    Vec2 unrotated;
    if (layout_) {
        unrotated = Rotate(worldPoint - layout_->LaidOutPosition(), -Rotation());
    } else {
        const Transform* parent = ParentTransform(owner_);
        Vec2 inParent = parent ? parent->ToLocalPoint(worldPoint) : worldPoint;
        // Undoes ToWorldPoint in reverse order, outermost parent first.
        unrotated = Rotate(inParent - localPosition_, -localRotation_);
    }
    // An axis scaled to zero has no inverse, so its coordinate comes back as 0 instead of a
    // division by zero.
    return {localScale_.x != 0 ? unrotated.x / localScale_.x : 0,
            localScale_.y != 0 ? unrotated.y / localScale_.y : 0};
}

void Transform::MarkChanged() {
    changed = true;
    // The children's world values depend on this transform, so the whole subtree is flagged, and
    // the cost grows with its size.
    for (std::size_t i = 0; i < owner_.ChildCount(); ++i) owner_.GetChild(i)->transform.MarkChanged();
}

}  // namespace simmer
