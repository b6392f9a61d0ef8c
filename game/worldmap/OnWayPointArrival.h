#pragma once

#include "engine/events/Event.h"

namespace simmer {

class SceneData;

// Carries the stage of the waypoint the character has arrived at.
class OnWayPointArrival : public Event<SceneData*> {};

}  // namespace simmer
