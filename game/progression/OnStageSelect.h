#pragma once

#include "engine/events/Event.h"

namespace simmer {

class SceneData;

// Carries the scene of the step the player chose.
class OnStageSelect : public Event<SceneData*> {};

}  // namespace simmer
