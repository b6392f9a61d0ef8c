/*
 * Hands listeners the ingredient's state, after it has been stored and the animator set.
 */
#pragma once

#include "engine/events/Event.h"
#include "game/kitchen/IngredientState.h"

namespace simmer {

class IngredientStateEvent : public Event<IngredientState> {};

}  // namespace simmer
