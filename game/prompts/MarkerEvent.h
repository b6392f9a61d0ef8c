#pragma once

#include "engine/events/Event.h"

namespace simmer {

class MarkerController;

// Carries the marker that stopped.
class MarkerEvent : public Event<MarkerController*> {};

}  // namespace simmer
