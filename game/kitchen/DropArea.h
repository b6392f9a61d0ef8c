#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kitchen/OnItemDrop.h"

namespace simmer {

class Body2D;
class Draggable;
class PolygonCollider2D;

// A trigger region that turns the release of a grabbed item over it into its
// own event carrying the item.
class DropArea : public Component {
public:
    static void Describe(TypeBuilder<DropArea>& type);

    OnItemDrop OnItemDroppedOnArea;

    void Start() override;
    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;

private:
    void RaiseDrop(Draggable* dropped);

    Ref<Draggable> item;
    // Every item subscribed while over the area, so each leaves with its own subscription.
    std::vector<Ref<Draggable>> subscribed;
    Ref<Body2D> rb;
    Ref<PolygonCollider2D> polygonCollider;
};

}  // namespace simmer
