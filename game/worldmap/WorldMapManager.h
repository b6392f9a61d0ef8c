#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/ListenerList.h"

namespace simmer {

class SceneController;
class SceneData;
class Text;
class Waypoint;
class WaypointUI;

// The world map's stage choice: the stage of the waypoint last arrived at,
// loaded through the scene flow when the stage panel's "go" is pressed.
class WorldMapManager : public Component {
public:
    static void Describe(TypeBuilder<WorldMapManager>& type);

    Ref<SceneObject> wayPointPanel;
    // Optional: the stage panel's line that names the stop arrived at.
    Ref<Text> stopNameText;

    void SetSelectedStage(SceneData* sceneData);
    void LoadSelectedStage();
    SceneData* SelectedStage() const { return selectedStage; }
    const std::vector<Ref<Waypoint>>& Waypoints() const { return waypoints; }

    std::vector<std::string> AuthoredFaults() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void NameStop(const WaypointUI* label);

    std::vector<Ref<Waypoint>> waypoints;
    std::vector<Ref<WaypointUI>> waypointUI;
    SceneData* selectedStage = nullptr;
    Ref<SceneController> sceneController;
    std::vector<std::pair<Ref<WaypointUI>, ListenerId>> arrivalListeners;
};

}  // namespace simmer
