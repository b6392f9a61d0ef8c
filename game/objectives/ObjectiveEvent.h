/*
 * Gives objectives an event type whose listeners receive an Objective pointer.
 */
#pragma once

#include "engine/events/Event.h"

namespace simmer {

class Objective;

class ObjectiveEvent : public Event<Objective*> {};

}  // namespace simmer
