/*
 * Lays out child rectangles in a row or column by walking the children once with a running offset.
 * Subclasses differ only in the axis they report. Each pass overwrites the anchors, origin, offset
 * and size of the children it places, so values set on them elsewhere last only until the next
 * pass.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiRect.h"

namespace simmer {

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& type) {
    type.Field("spacing", &LayoutGroup::spacing)
        .Field("paddingLeft", &LayoutGroup::paddingLeft)
        .Field("paddingRight", &LayoutGroup::paddingRight)
        .Field("paddingTop", &LayoutGroup::paddingTop)
        .Field("paddingBottom", &LayoutGroup::paddingBottom);
}

void VerticalLayoutGroup::Describe(TypeBuilder<VerticalLayoutGroup>& type) { type.Base<LayoutGroup>(); }
void HorizontalLayoutGroup::Describe(TypeBuilder<HorizontalLayoutGroup>& type) { type.Base<LayoutGroup>(); }

void LayoutGroup::Arrange() {
    const bool vertical = Vertical();
    // Along the axis only the leading padding counts; the paddings across it shift the centre
    // line.
    float offset = vertical ? paddingTop : paddingLeft;
    SceneObject& owner = Owner();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        SceneObject* child = owner.GetChild(i);
        // Skipped children take neither room nor spacing, so no gap is left for them.
        if (!child->ActiveSelf()) continue;
        auto* rect = child->GetComponent<UiRect>();
        if (!rect) continue;
        auto* element = child->GetComponent<LayoutElement>();
        if (element && element->ignoreLayout) continue;
        const Vec2 before = child->transform.Position();
        Vec2 extent = rect->size;
        // Zero is a real preference; only a negative one keeps the rectangle's size.
        if (element && element->preferredWidth >= 0) extent.x = element->preferredWidth;
        if (element && element->preferredHeight >= 0) extent.y = element->preferredHeight;
        if (vertical) {
            // Top to bottom, centred across.
            rect->anchorFrom = rect->anchorTo = {0.5f, 1};
            rect->origin = {0.5f, 1};
            // With paddingTop 10, spacing 5 and heights 40 and 30, the children's y offsets are
            // -10 and -55. The offset is negative because y points up.
            rect->offset = {(paddingLeft - paddingRight) / 2, -offset};
            offset += extent.y + spacing;
        } else {
            rect->anchorFrom = rect->anchorTo = {0, 0.5f};
            rect->origin = {0, 0.5f};
            rect->offset = {offset, (paddingBottom - paddingTop) / 2};
            offset += extent.x + spacing;
        }
        rect->size = extent;
        // A child the layout moved has a changed transform, as if it had been moved through it.
        if (child->transform.Position() != before) child->transform.SetLocalPosition(rect->offset);
    }
}

}  // namespace simmer
