/*
 * Reads and moves an item in the coordinates that suit it, screen or world.
 */
#include "game/kitchen/ItemPosition.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace simmer {

Vec2 ItemPosition::Get(const SceneObject& object) {
    // A rect at x 100, 50 wide, with pivot.x 0.5 gives 125.
    if (const auto* rect = object.GetComponent<UiRect>()) {
        const Rect r = rect->ScreenRect();
        return {r.x + r.width * rect->pivot.x, r.y + r.height * rect->pivot.y};
    }
    return object.transform.Position();
}

void ItemPosition::Set(SceneObject& object, Vec2 position) {
    if (auto* rect = object.GetComponent<UiRect>()) {
        // Shifting by the remaining distance leaves the anchors out of the sum. This path bypasses
        // SetPosition, so hasChanged is raised by hand; the spoon's mixing check reads that flag.
        rect->anchoredPosition += position - Get(object);
        object.transform.hasChanged = true;
        return;
    }
    object.transform.SetPosition(position);
}

}  // namespace simmer
