#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace simmer {

class PathManager;
class Waypoint;
class WaypointUI;

// On the walking character of the world map: a tap on a waypoint walks the
// character there along the network, and arrival selects the waypoint's stage.
class WorldMapController : public Component {
public:
    static void Describe(TypeBuilder<WorldMapController>& type);

    int LayerMask = 0;  // the layers a tap can hit
    Event<> OnWaypointEnter;

    // Takes a reference so that a control can name the waypoint in authored data.
    void MoveToWaypoint(Ref<Waypoint> waypoint);
    void EnableAction() { canAct = true; }
    void DisableAction() { canAct = false; }
    bool CanAct() const { return canAct; }

    std::vector<std::string> AuthoredFaults() const;

    void OnCreate() override;
    void Update() override;

private:
    Routine WalkToWaypoint(Ref<Waypoint> waypoint);

    bool canAct = true;
    bool pressOnMap = false;
    Vec2 pressPoint;
    Ref<Waypoint> pressedPlate;  // the stop whose name plate the press fell on
    Ref<PathManager> pathManager;
    Ref<WaypointUI> waypointUI;
    RoutineHandle walk;
};

}  // namespace simmer
