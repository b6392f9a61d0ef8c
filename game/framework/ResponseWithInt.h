/*
 * A named event type whose listeners are passed one int.
 */
#pragma once

#include "engine/events/Event.h"

namespace simmer {

class ResponseWithInt : public Event<int> {};

}  // namespace simmer
