#include "game/worldmap/WorldMapController.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/worldmap/MapCamera.h"
#include "game/worldmap/PathManager.h"
#include "game/worldmap/Waypoint.h"
#include "game/worldmap/WaypointUI.h"

namespace simmer {

void WorldMapController::Describe(TypeBuilder<WorldMapController>& type) {
    type.Field("LayerMask", &WorldMapController::LayerMask)
        .Field("OnWaypointEnter", &WorldMapController::OnWaypointEnter)
        .Method("MoveToWaypoint", &WorldMapController::MoveToWaypoint)
        .Method("EnableAction", &WorldMapController::EnableAction)
        .Method("DisableAction", &WorldMapController::DisableAction)
        .Faults(&WorldMapController::AuthoredFaults, FaultReport::OnCreate);
}

std::vector<std::string> WorldMapController::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (!GetComponent<PathManager>()) faults.emplace_back("No PathManager on this object; taps walk nowhere");
    if (LayerMask == 0) faults.emplace_back("LayerMask names no layer; taps hit nothing");
    return faults;
}

void WorldMapController::OnCreate() {
    pathManager = GetComponent<PathManager>();
}

// A tap is a press and its release close by: a press that wandered further
// was a drag of the map, which only looks around.
void WorldMapController::Update() {
    if (Input::MousePressed(0)) {
        pressPoint = Input::MousePosition();
        // A press on a control, or under the fader, is not a tap on the map; nor is one while walking.
        // A stop's name plate stands for its stop.
        const SceneObject* control = EventSystem::UiTargetAt(pressPoint);
        pressedPlate = control ? control->GetComponentInParent<Waypoint>() : nullptr;
        pressOnMap = canAct && (!control || pressedPlate);
    }
    if (!Input::MouseReleased(0) || !pressOnMap) return;
    pressOnMap = false;
    if (!canAct || MapCamera::IsDrag(pressPoint, Input::MousePosition())) return;
    if (Waypoint* plate = pressedPlate.Get()) {
        Log::Info("{0}", plate->Name());
        MoveToWaypoint(plate);
        return;
    }
    const Camera* camera = Camera::Primary();
    if (!camera) return;
    // The camera looks straight down the z axis, so the ray through the pointer
    // has no x or y to run along in the plane: what it meets is the collider
    // under the pointer's point.
    const std::vector<Collider2D*> hits = Physics2D::OverlapPointAll(camera->ScreenToWorld(pressPoint), LayerMask);
    if (hits.empty()) return;
    SceneObject& hit = hits.front()->Owner();
    Log::Info("{0}", hit.Name());
    if (auto* waypoint = hit.GetComponent<Waypoint>()) MoveToWaypoint(waypoint);
}

void WorldMapController::MoveToWaypoint(Ref<Waypoint> waypoint) {
    if (!waypoint) return;
    StopRoutine(walk);  // the walk to another waypoint gives way to this one
    walk = StartRoutine(WalkToWaypoint(waypoint));
}

Routine WorldMapController::WalkToWaypoint(Ref<Waypoint> waypoint) {
    waypointUI = waypoint->GetComponent<WaypointUI>();
    canAct = false;
    PathManager* walker = pathManager.Get();
    if (!walker || !walker->NavigateTo(waypoint->GetTransform().Position())) {
        // No route (the path manager has said why): the character stays and the next tap counts.
        canAct = true;
        co_return;
    }
    while (const Waypoint* goal = waypoint.Get()) {
        if ((GetTransform().Position() - goal->GetTransform().Position()).SqrLength() < 1e-10f) {
            OnWaypointEnter.Invoke();
            if (PathManager* path = pathManager.Get()) path->Stop();
            if (WaypointUI* ui = waypointUI.Get()) ui->InvokeOnWaypointArrival();
            co_return;  // taps wait for EnableAction, bound to the stage panel's controls
        }
        const PathManager* path = pathManager.Get();
        if (!path || !path->IsWalking()) break;  // stopped on the way
        co_await NextFrame();
    }
    canAct = true;
}

}  // namespace simmer
