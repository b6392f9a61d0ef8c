#pragma once

#include "engine/core/Math.h"

namespace simmer {

class SceneObject;
template <class T>
class TypeBuilder;

// Position, rotation about the screen axis (degrees) and scale of a scene
// object, relative to its parent. World values are derived through the parents.
//
// A laid-out object (a UI object) is placed by its layout instead: its world
// position is its origin's point on the screen, its local position is its
// offset from its anchor point (both in screen units), and its scale is its
// own, not multiplied by the parents'. Reading or moving it goes through the
// transform like any other object, so nothing else needs to know which kind it is.
class Transform {
public:
    // What places a laid-out object; a component of the object implements it
    // and is found when it is attached.
    class Layout {
    public:
        // The origin's point on the screen.
        virtual Vec2 LaidOutPosition() const = 0;
        // The offset from the anchor point to the origin.
        virtual Vec2 LaidOutOffset() const = 0;
        virtual void SetLaidOutOffset(Vec2 offset) = 0;
        // The rectangle the object covers on the screen: scaled, not rotated.
        virtual Rect LaidOutRect() const = 0;

    protected:
        ~Layout() = default;
    };

    explicit Transform(SceneObject& owner) : owner_(owner) {}

    // "position", "rotation" and "scale": the local values, for animation curves.
    static void Describe(TypeBuilder<Transform>& type);

    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec2 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec2 scale);

    Vec2 Position() const;
    void SetPosition(Vec2 worldPosition);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 WorldScale() const;

    Vec2 ToWorldPoint(Vec2 localPoint) const;
    Vec2 ToLocalPoint(Vec2 worldPoint) const;

    // Whether a layout places this object (its units are screen pixels).
    bool IsLaidOut() const { return layout_ != nullptr; }
    // The screen rectangle of a laid-out object; empty for others.
    Rect LaidOutRect() const { return layout_ ? layout_->LaidOutRect() : Rect{}; }

    SceneObject& Owner() const { return owner_; }

    // Set whenever this transform or one of its parents changes; cleared by whoever watches it.
    bool changed = true;

private:
    friend class SceneObject;
    friend class Engine;
    void MarkChanged();

    SceneObject& owner_;
    Layout* layout_ = nullptr;
    Vec2 localPosition_{};
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
};

}  // namespace simmer
