#pragma once

#include "engine/events/Event.h"
#include "game/prompts/PromptRating.h"

namespace simmer {

// Carries the rating of one prompt.
class OnEvaluatePromptRating : public Event<PromptRating> {};

}  // namespace simmer
