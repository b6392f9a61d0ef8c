/*
 * A named event type whose listeners are passed one bool.
 */
#pragma once

#include "engine/events/Event.h"

namespace simmer {

class ResponseWithBool : public Event<bool> {};

}  // namespace simmer
