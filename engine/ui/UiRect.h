#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace simmer {

// The rectangle of a UI element, placed relative to its parent's rectangle:
// anchors as shares of the parent (`anchorFrom` the lower left, `anchorTo` the
// upper right), the origin as a share of its own size, and the offset from the
// anchor point to the origin in UI units.
// `size` adds to the span between the anchors (it is the size itself when
// both anchors are equal).
//
// It is the layout of its object's transform: the transform's position is the
// origin's point on the screen and its local position the offset,
// so code that moves or finds objects reads and writes the transform alone.
// Its fields are the authored layout: changing them re-places the object at
// once, but only moves made through the transform (or by a layout group)
// raise the transform's changed flag.
class UiRect : public Component, public Transform::Layout {
public:
    static void Describe(TypeBuilder<UiRect>& type);

    Vec2 offset;
    Vec2 size;
    Vec2 origin{0.5f, 0.5f};
    Vec2 anchorFrom{0.5f, 0.5f};
    Vec2 anchorTo{0.5f, 0.5f};

    // The rectangle on the screen in pixels, scaled by the transform's scale about the origin.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vec2 point) const { return ScreenRect().Contains(point); }
    // The rectangle this one is placed in: the parent's, or the screen at a canvas.
    Rect ParentRect() const;

    Vec2 LaidOutPosition() const override;
    Vec2 LaidOutOffset() const override { return offset; }
    void SetLaidOutOffset(Vec2 moved) override { offset = moved; }
    Rect LaidOutRect() const override { return ScreenRect(); }

private:
    Vec2 OriginPoint(const Rect& parent) const;
};

}  // namespace simmer
