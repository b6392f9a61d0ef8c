#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace simmer {

// The rectangle of a UI element, placed relative to its parent's rectangle:
// anchors as shares of the parent, the pivot as a share of its own size, and
// the anchored position from the anchor point to the pivot in UI units.
class UiRect : public Component {
public:
    static void Describe(TypeBuilder<UiRect>& type);

    Vec2 anchoredPosition;
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
};

}  // namespace simmer
