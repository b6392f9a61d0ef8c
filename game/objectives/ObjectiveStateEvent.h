/*
 * Gives states an event type whose listeners receive an ObjectiveState pointer.
 */
#pragma once

#include "engine/events/Event.h"

namespace simmer {

class ObjectiveState;

class ObjectiveStateEvent : public Event<ObjectiveState*> {};

}  // namespace simmer
