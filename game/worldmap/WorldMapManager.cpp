/*
 * Turns arrivals at map stops into a stage choice and hands that choice to the scene controller.
 * Creation collects the stops and their labels once from the authored panel; enabling listens to
 * each collected label, and disabling takes those listeners off again. An arrival first names the
 * stop on the stage panel, then stores its stage, which stays selected until the next arrival or
 * SetSelectedStage call.
 */
#include "game/worldmap/WorldMapManager.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/framework/SceneController.h"
#include "game/framework/SceneData.h"
#include "game/framework/SingletonManager.h"
#include "game/worldmap/Waypoint.h"
#include "game/worldmap/WaypointUI.h"

namespace simmer {

void WorldMapManager::Describe(TypeBuilder<WorldMapManager>& type) {
    type.Field("wayPointPanel", &WorldMapManager::wayPointPanel)
        .Field("stopNameText", &WorldMapManager::stopNameText)
        .Method("SetSelectedStage", &WorldMapManager::SetSelectedStage)
        .Method("LoadSelectedStage", &WorldMapManager::LoadSelectedStage)
        .Faults(&WorldMapManager::AuthoredFaults, FaultReport::OnCreate);
}

// A panel left unset and a panel without a waypoint give the same fault. The search passes true,
// as OnCreate does, so both see the same stops.
std::vector<std::string> WorldMapManager::AuthoredFaults() const {
    const SceneObject* panel = wayPointPanel.Get();
    if (panel && panel->GetComponentInChildren<Waypoint>(true)) return {};
    return {"No waypoints in list"};
}

void WorldMapManager::OnCreate() {
    // May find nothing yet; LoadSelectedStage looks again while this is empty.
    sceneController = SingletonManager::GetInstance<SceneController>();
    const SceneObject* panel = wayPointPanel.Get();
    // Without a panel both lists stay empty, so OnEnable adds no listeners.
    if (!panel) return;
    // Locked stops too: their labels hide them, and one unlocked later still selects its stage.
    for (Waypoint* waypoint : panel->GetComponentsInChildren<Waypoint>(true)) waypoints.emplace_back(waypoint);
    for (WaypointUI* label : panel->GetComponentsInChildren<WaypointUI>(true)) waypointUI.emplace_back(label);
}

void WorldMapManager::OnEnable() {
    for (const Ref<WaypointUI>& ref : waypointUI) {
        if (WaypointUI* label = ref.Get()) {
            // Keeps the id with its label, since OnDisable needs both to remove the listener.
            arrivalListeners.emplace_back(ref,
                                          label->OnWaypointArrival.AddListener(this, [this, ref](SceneData* stage) {
                                              NameStop(ref.Get());
                                              SetSelectedStage(stage);
                                          }));
        }
    }
}

void WorldMapManager::OnDisable() {
    for (auto& [ref, id] : arrivalListeners) {
        if (WaypointUI* label = ref.Get()) label->OnWaypointArrival.RemoveListener(id);
    }
    // The next OnEnable fills this again; stale pairs would otherwise pile up.
    arrivalListeners.clear();
}

// The stage panel says where it would go in.
void WorldMapManager::NameStop(const WaypointUI* label) {
    // A missing text, label or waypoint leaves the line as it was.
    Text* line = stopNameText.Get();
    const Waypoint* stop = label ? label->GetComponent<Waypoint>() : nullptr;
    if (line && stop) line->SetText(stop->DisplayName);
}

void WorldMapManager::SetSelectedStage(SceneData* sceneData) {
    // A stop with no stage has said so as it started; arriving there leaves no stage to load.
    selectedStage = sceneData;
    if (sceneData) Log::Info("Selected stage: {0}", sceneData->Name());
}

void WorldMapManager::LoadSelectedStage() {
    if (!selectedStage) {
        Log::Info("{0}: No stage selected to load", Name());
        return;
    }
    Log::Info("{0}", selectedStage->SceneName);
    if (!sceneController) sceneController = SingletonManager::GetInstance<SceneController>();
    SceneController* controller = sceneController.Get();
    if (!controller) {
        Log::Error("{0}: No SceneController registered", Name());
        return;
    }
    controller->FadeAndLoadScene(selectedStage->SceneName);
}

}  // namespace simmer
