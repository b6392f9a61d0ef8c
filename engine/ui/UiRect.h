#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace simmer {

// The rectangle of a UI element, placed relative to its parent's rectangle:
// anchors as shares of the parent, the pivot as a share of its own size, and
// the anchored position from the anchor point to the pivot in UI units.
// `size` adds to the span between the anchors (it is the size itself when
// both anchors are equal).
class UiRect : public Component {
public:
    static void Describe(TypeBuilder<UiRect>& type);

    Vec2 anchoredPosition;
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};

    // The rectangle on the screen in pixels, scaled by the transform's scale about the pivot.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vec2 point) const { return ScreenRect().Contains(point); }
    // The rectangle this one is placed in: the parent's, or the screen at a canvas.
    Rect ParentRect() const;
};

}  // namespace simmer
