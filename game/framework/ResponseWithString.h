/*
 * A named event type whose listeners are passed one string.
 */
#pragma once

#include <string>

#include "engine/events/Event.h"

namespace simmer {

class ResponseWithString : public Event<std::string> {};

}  // namespace simmer
