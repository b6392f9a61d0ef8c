#include "game/worldmap/MapStopSaver.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/SaveData.h"
#include "game/worldmap/MapCamera.h"
#include "game/worldmap/PathManager.h"
#include "game/worldmap/Waypoint.h"

namespace simmer {

void MapStopSaver::Describe(TypeBuilder<MapStopSaver>& type) {
    type.Base<Saver>()
        .Field("character", &MapStopSaver::character)
        .Field("startStop", &MapStopSaver::startStop)
        .Field("mapCamera", &MapStopSaver::mapCamera)
        .Faults(&MapStopSaver::AuthoredFaults, FaultReport::OnCreate);
}

std::vector<std::string> MapStopSaver::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (!character) faults.emplace_back("No character to place on the saved stop");
    if (!startStop) faults.emplace_back("No start stop to fall back on");
    return faults;
}

std::string MapStopSaver::SetKey() { return "MapStop" + uniqueIdentifier; }

// The stop the character stands at, or the nearest one should it leave mid-walk.
void MapStopSaver::Save() {
    const SceneObject* walker = character.Get();
    if (!walker || !saveData) return;
    const Waypoint* stop = PathManager::FindClosestWaypoint(walker->transform.Position());
    if (!stop) return;
    saveData->Save(key, stop->Owner().Name());
}

void MapStopSaver::OnCreate() {
    Saver::OnCreate();
}

void MapStopSaver::Load() {
    if (!saveData) return;
    std::string name;
    if (!saveData->Load(key, name)) return;
    const Waypoint* stop = StopNamed(name);
    if (!stop || stop->Locked()) {
        Log::Warning("{0}: The saved stop '{1}' is {2}; the map opens at the start stop", Name(), name,
                     stop ? "locked" : "not on the map");
        stop = startStop.Get();
    }
    if (stop) PlaceAt(*stop);
}

Waypoint* MapStopSaver::StopNamed(const std::string& name) const {
    const Scene& scene = Owner().GetScene();
    for (std::size_t r = 0; r < scene.RootCount(); ++r) {
        for (Waypoint* stop : scene.GetRoot(r)->GetComponentsInChildren<Waypoint>(true)) {
            if (stop->Owner().Name() == name) return stop;
        }
    }
    return nullptr;
}

void MapStopSaver::PlaceAt(const Waypoint& stop) {
    SceneObject* walker = character.Get();
    if (!walker) return;
    walker->transform.SetPosition(stop.GetTransform().Position());
    if (MapCamera* camera = mapCamera.Get()) camera->SnapToTarget();
}

}  // namespace simmer
