/*
 * Resolves anchors, pivot, offset and size into a screen rectangle. ScreenRect asks ParentRect,
 * which asks the nearest ancestor's ScreenRect, and so on up to the screen itself. Nothing is
 * cached, so a changed field counts at the next call, and the cost grows with depth.
 */
#include "engine/ui/UiRect.h"

#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"

namespace simmer {

void UiRect::Describe(TypeBuilder<UiRect>& type) {
    type.Field("anchoredPosition", &UiRect::anchoredPosition)
        .Field("size", &UiRect::size)
        .Field("pivot", &UiRect::pivot)
        .Field("anchorMin", &UiRect::anchorMin)
        .Field("anchorMax", &UiRect::anchorMax);
}

Rect UiRect::ParentRect() const {
    // Ancestors with no UiRect are passed over, so a plain grouping object does not break the
    // chain.
    for (SceneObject* p = Owner().Parent(); p; p = p->Parent()) {
        if (auto* rect = p->GetComponent<UiRect>()) return rect->ScreenRect();
    }
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

Vec2 UiRect::PivotPoint(const Rect& parent) const {
    const Vec2 anchorLow{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    const Vec2 anchorHigh{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    // In a parent at 0 with width 200, anchors 0.25 and 0.75 lie at 50 and 150; pivot 0.5 gives
    // 100, and an offset of 10 makes it 110.
    return Vec2{math::Lerp(anchorLow.x, anchorHigh.x, pivot.x), math::Lerp(anchorLow.y, anchorHigh.y, pivot.y)} +
           anchoredPosition;
}

Vec2 UiRect::LaidOutPosition() const { return PivotPoint(ParentRect()); }

Rect UiRect::ScreenRect() const {
    const Rect parent = ParentRect();
    const Vec2 anchorLow{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    const Vec2 anchorHigh{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    const Vec2 span = anchorHigh - anchorLow;
    // A negative size insets a stretched rectangle: a span of 100 with size -20 is 80 wide.
    const Vec2 extent{span.x + size.x, span.y + size.y};
    const Vec2 pivotPoint = PivotPoint(parent);
    const Vec2 scale = GetTransform().LocalScale();
    const Vec2 scaled{extent.x * scale.x, extent.y * scale.y};
    // Scaling keeps the pivot point fixed: 80 wide at scale 2 is 160, so with pivot 0.5 at 110 the
    // left edge is at 30.
    return {pivotPoint.x - scaled.x * pivot.x, pivotPoint.y - scaled.y * pivot.y, scaled.x, scaled.y};
}

}  // namespace simmer
