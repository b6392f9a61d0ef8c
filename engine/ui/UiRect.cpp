/*
 * Works out a UI element's place on the screen from its anchors, offset, size and origin. Each
 * rectangle asks the nearest one above it, up to the screen itself, and nothing is cached, so a
 * change to any ancestor shows at the next read.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/Screen.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {

void UiRect::Describe(TypeBuilder<UiRect>& type) {
    type.Field("offset", &UiRect::offset)
        .Field("size", &UiRect::size)
        .Field("origin", &UiRect::origin)
        .Field("anchorFrom", &UiRect::anchorFrom)
        .Field("anchorTo", &UiRect::anchorTo)
        .FormerName("anchoredPosition", "offset")
        .FormerName("pivot", "origin")
        .FormerName("anchorMin", "anchorFrom")
        .FormerName("anchorMax", "anchorTo");
}

Rect UiRect::ParentRect() const {
    // Parents without a `UiRect` are passed over.
    for (SceneObject* p = Owner().Parent(); p; p = p->Parent()) {
        if (auto* rect = p->GetComponent<UiRect>()) return rect->ScreenRect();
    }
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

// With a parent from x 0 and 800 wide, anchors 0.25 and 0.75 fall at 200 and 600; origin 0.5 gives
// 400, and an offset of 10 makes it 410.
Vec2 UiRect::OriginPoint(const Rect& parent) const {
    const Vec2 anchorLow{parent.x + parent.width * anchorFrom.x, parent.y + parent.height * anchorFrom.y};
    const Vec2 anchorHigh{parent.x + parent.width * anchorTo.x, parent.y + parent.height * anchorTo.y};
    return Vec2{math::Lerp(anchorLow.x, anchorHigh.x, origin.x), math::Lerp(anchorLow.y, anchorHigh.y, origin.y)} +
           offset;
}

Vec2 UiRect::LaidOutPosition() const { return OriginPoint(ParentRect()); }

Rect UiRect::ScreenRect() const {
    const Rect parent = ParentRect();
    const Vec2 anchorLow{parent.x + parent.width * anchorFrom.x, parent.y + parent.height * anchorFrom.y};
    const Vec2 anchorHigh{parent.x + parent.width * anchorTo.x, parent.y + parent.height * anchorTo.y};
    const Vec2 span = anchorHigh - anchorLow;
    // Continuing with that example, a size of -20 leaves 380 of the 400 span. Scale 2 makes it
    // 760, and the left edge is 410 - 380 = 30.
    const Vec2 extent{span.x + size.x, span.y + size.y};
    const Vec2 originPoint = OriginPoint(parent);
    const Vec2 scale = GetTransform().LocalScale();
    const Vec2 scaled{extent.x * scale.x, extent.y * scale.y};
    return {originPoint.x - scaled.x * origin.x, originPoint.y - scaled.y * origin.y, scaled.x, scaled.y};
}

}  // namespace simmer
