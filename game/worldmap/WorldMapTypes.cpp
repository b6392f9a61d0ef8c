/*
 * Enters the world map's types in the engine's type registry through one call, so that start-up
 * code needs just this function and not the header of each class. The includes above it supply the
 * class definitions that the register template is instantiated with.
 */
#include "game/worldmap/WorldMapTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/worldmap/CameraFollow.h"
#include "game/worldmap/Direction.h"
#include "game/worldmap/InteractiveObject.h"
#include "game/worldmap/MapCamera.h"
#include "game/worldmap/MapStopSaver.h"
#include "game/worldmap/PathManager.h"
#include "game/worldmap/PlayerAdventureController.h"
#include "game/worldmap/Waypoint.h"
#include "game/worldmap/WaypointUI.h"
#include "game/worldmap/WorldMapController.h"
#include "game/worldmap/WorldMapManager.h"

namespace simmer {

// A new world map type needs its header included above and a line of its own here.
void RegisterWorldMapTypes() {
    TypeRegistry::Register<Waypoint>();
    TypeRegistry::Register<WaypointUI>();
    TypeRegistry::Register<PathManager>();
    TypeRegistry::Register<WorldMapController>();
    TypeRegistry::Register<WorldMapManager>();
    TypeRegistry::Register<PlayerAdventureController>();
    TypeRegistry::Register<Direction>();
    TypeRegistry::Register<CameraFollow>();
    TypeRegistry::Register<InteractiveObject>();
    TypeRegistry::Register<MapCamera>();
    TypeRegistry::Register<MapStopSaver>();
}

}  // namespace simmer
