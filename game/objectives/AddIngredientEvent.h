/*
 * An event type whose listeners receive one int.
 */
#pragma once

#include "engine/events/Event.h"

namespace simmer {

class AddIngredientEvent : public Event<int> {};

}  // namespace simmer
