#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/Saver.h"

namespace simmer {

class MapCamera;
class Waypoint;

// Keeps the stop the map's character was last at, by its object's name in the
// string table: the map opens with the character on it and the camera there.
// A saved stop that is gone or locked gives way to the start stop. The stops
// open when the map was left are kept too (flags under "MapStopOpen", the
// identifier, "/" and the stop's name), and open again when it is back.
class MapStopSaver : public Saver {
public:
    static void Describe(TypeBuilder<MapStopSaver>& type);

    Ref<SceneObject> character;
    Ref<Waypoint> startStop;
    Ref<MapCamera> mapCamera;

    std::vector<std::string> AuthoredFaults() const;

    void OnCreate() override;

    void Save() override;
    void Load() override;

protected:
    // "MapStop" and the identifier, unseparated.
    std::string SetKey() override;

private:
    Waypoint* StopNamed(const std::string& name) const;
    std::vector<Waypoint*> Stops() const;
    std::string OpenKey() const { return "MapStopOpen" + uniqueIdentifier + "/"; }
    void PlaceAt(const Waypoint& stop);
};

}  // namespace simmer
