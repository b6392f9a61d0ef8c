/*
 * A named event type whose listeners are passed one float.
 */
#pragma once

#include "engine/events/Event.h"

namespace simmer {

class ResponseWithFloat : public Event<float> {};

}  // namespace simmer
