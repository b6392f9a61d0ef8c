/*
 * Lets swipe listeners receive the whole SwipeData as their argument.
 */
#pragma once

#include "engine/events/Event.h"
#include "game/input/SwipeData.h"

namespace simmer {

class SwipeEvent : public Event<SwipeData> {};

}  // namespace simmer
