/*
 * Tells listeners whether cooking is on; SetIsCooking raises it even when nothing changed.
 */
#pragma once

#include "engine/events/Event.h"

namespace simmer {

class IngredientCookEvent : public Event<bool> {};

}  // namespace simmer
