#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/worldmap/OnWayPointArrival.h"

namespace simmer {

class Text;
class Waypoint;

// The label of a waypoint, on the waypoint's own object: it shows the stop's
// name under it, hides a locked stop, and tells the map when the character arrives.
class WaypointUI : public Component {
public:
    static void Describe(TypeBuilder<WaypointUI>& type);

    Ref<Text> waypointNameText;
    // Where the label (the text and any frame round it) stands from its waypoint's point on the screen, in pixels.
    Vec2 labelOffset{0, -100};
    OnWayPointArrival OnWaypointArrival;

    void InvokeOnWaypointArrival();

    void Start() override;
    void AfterUpdate() override;

private:
    Ref<Waypoint> waypoint;
};

}  // namespace simmer
