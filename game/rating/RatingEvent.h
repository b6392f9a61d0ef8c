#pragma once

#include "engine/events/Event.h"

namespace simmer {

// Carries a star rating.
class RatingEvent : public Event<int> {};

}  // namespace simmer
