#pragma once

#include "engine/events/Event.h"

namespace simmer {

class StepRating;

// Carries the step rating that has finished.
class StepRatingEvent : public Event<StepRating*> {};

}  // namespace simmer
