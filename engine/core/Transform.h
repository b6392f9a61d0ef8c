#pragma once

#include "engine/core/Math.h"

namespace simmer {

class SceneObject;
template <class T>
class TypeBuilder;

// Position, rotation about the screen axis (degrees) and scale of a scene
// object, relative to its parent. World values are derived through the parents.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    // "position", "rotation" and "scale": the local values, for animation curves.
    static void Describe(TypeBuilder<Transform>& type);

    Vec2 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 position);
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec2 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec2 scale);

    Vec2 Position() const;
    void SetPosition(Vec2 worldPosition);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 LossyScale() const;

    Vec2 TransformPoint(Vec2 localPoint) const;
    Vec2 InverseTransformPoint(Vec2 worldPoint) const;

    SceneObject& Owner() const { return owner_; }

    // Set whenever this transform or one of its parents changes; cleared by whoever watches it.
    bool hasChanged = true;

private:
    friend class SceneObject;
    void MarkChanged();

    SceneObject& owner_;
    Vec2 localPosition_{};
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
};

}  // namespace simmer
