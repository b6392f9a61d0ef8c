/*
 * Lets tilt listeners receive the direction as their argument.
 */
#pragma once

#include "engine/events/Event.h"
#include "game/input/TiltDirection.h"

namespace simmer {

class TiltEvent : public Event<TiltDirection> {};

}  // namespace simmer
