/*
 * Turns the map's progress into save entries and back, with each stop known by its object's name.
 * Saving writes a true flag for each unlocked stop, then the name of the stop closest to the
 * character. Loading unlocks the flagged stops first, then looks up the saved name, falls back to
 * the start stop if that one cannot be used, and moves character and camera there. Without save
 * data neither does anything.
 */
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
    if (!saveData) return;
    for (const Waypoint* stop : Stops()) {
        // A locked stop writes nothing, and Load leaves a stop without a flag as the scene has it.
        if (!stop->Locked()) saveData->Save(OpenKey() + stop->Owner().Name(), true);
    }
    const SceneObject* walker = character.Get();
    if (!walker) return;
    const Waypoint* stop = PathManager::FindClosestWaypoint(walker->transform.Position());
    if (!stop) return;
    saveData->Save(key, stop->Owner().Name());
}

void MapStopSaver::OnCreate() {
    Saver::OnCreate();
}

void MapStopSaver::Load() {
    if (!saveData) return;
    // Opened first: the character's stop may be one of them.
    const std::string open = OpenKey();
    const auto& flags = saveData->boolKeyValuePairLists;
    for (std::size_t i = 0; i < flags.keys.size(); ++i) {
        // With the identifier "A", the key "MapStopOpenA/Pier" sheds its 13-character prefix and
        // leaves "Pier". The slash keeps the identifier "1" from also claiming the flags of "12".
        if (!flags.values[i] || !flags.keys[i].starts_with(open)) continue;
        if (Waypoint* stop = StopNamed(flags.keys[i].substr(open.size()))) stop->SetLocked(false);
    }
    std::string name;
    // With no name saved the character stays where it is: the start stop only replaces a saved
    // name that fails.
    if (!saveData->Load(key, name)) return;
    const Waypoint* stop = StopNamed(name);
    if (!stop || stop->Locked()) {
        Log::Warning("{0}: The saved stop '{1}' is {2}; the map opens at the start stop", Name(), name,
                     stop ? "locked" : "not on the map");
        stop = startStop.Get();
    }
    if (stop) PlaceAt(*stop);
}

std::vector<Waypoint*> MapStopSaver::Stops() const {
    std::vector<Waypoint*> stops;
    const Scene& scene = Owner().GetScene();
    for (std::size_t r = 0; r < scene.RootCount(); ++r) {
        for (Waypoint* stop : scene.GetRoot(r)->GetComponentsInChildren<Waypoint>(true)) stops.push_back(stop);
    }
    return stops;
}

// The first match in scene order wins, so stops need distinct names.
Waypoint* MapStopSaver::StopNamed(const std::string& name) const {
    for (Waypoint* stop : Stops()) {
        if (stop->Owner().Name() == name) return stop;
    }
    return nullptr;
}

void MapStopSaver::PlaceAt(const Waypoint& stop) {
    SceneObject* walker = character.Get();
    if (!walker) return;
    walker->transform.SetPosition(stop.GetTransform().Position());
    // Comes after the move, because the camera reads its target's position at the call.
    if (MapCamera* camera = mapCamera.Get()) camera->SnapToTarget();
}

}  // namespace simmer
