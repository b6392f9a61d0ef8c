/*
 * Tracks grabbed items inside the trigger and forwards their release. Entering subscribes
 * RaiseDrop to the item's OnDropItem, leaving unsubscribes it, and a release in between becomes
 * OnItemDroppedOnArea. The subscription outlasts the release, so an item picked up and let go
 * again without leaving is reported again.
 */
#include "game/kitchen/DropArea.h"

#include <algorithm>

#include "engine/data/TypeBuilder.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/kitchen/Draggable.h"

namespace simmer {

void DropArea::Describe(TypeBuilder<DropArea>& type) { type.Field("OnItemDroppedOnArea", &DropArea::OnItemDroppedOnArea); }

void DropArea::Start() {
    rb = GetComponent<Body2D>();
    polygonCollider = GetComponent<PolygonCollider2D>();
    // Zero gravity scale keeps the area from falling, and a trigger reports overlaps without
    // pushing items away.
    if (Body2D* body = rb.Get()) body->gravityScale = 0;
    if (PolygonCollider2D* polygon = polygonCollider.Get()) polygon->isTrigger = true;
}

void DropArea::OnTriggerEnter(Collider2D& other) {
    Draggable* entering = other.GetComponent<Draggable>();
    item = entering;
    // Items that are not held are ignored. Draggable refreshes its contacts before it clears the
    // grabbed flag, so an item that enters just as it is let go still gets subscribed.
    if (!entering || !entering->Grabbed()) return;
    const bool already = std::any_of(subscribed.begin(), subscribed.end(),
                                     [entering](const Ref<Draggable>& d) { return d.Get() == entering; });
    // A second enter without an exit must not add a second listener, or one release would be
    // reported twice.
    if (already) return;
    entering->OnDropItem.AddListener(this, &DropArea::RaiseDrop);
    subscribed.emplace_back(entering);
}

void DropArea::OnTriggerExit(Collider2D& other) {
    Draggable* leaving = other.GetComponent<Draggable>();
    if (!leaving) return;
    auto it = std::find_if(subscribed.begin(), subscribed.end(),
                           [leaving](const Ref<Draggable>& d) { return d.Get() == leaving; });
    if (it != subscribed.end()) {
        leaving->OnDropItem.RemoveListener(this, &DropArea::RaiseDrop);
        subscribed.erase(it);
    }
    // Cleared only for the latest item: if A enters, then B, and A leaves, B stays.
    if (item.Get() == leaving) item.Reset();
}

void DropArea::RaiseDrop(Draggable* dropped) { OnItemDroppedOnArea.Invoke(dropped); }

}  // namespace simmer
