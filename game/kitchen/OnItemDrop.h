/*
 * An event that hands its listeners a Draggable pointer, for which the forward declaration is
 * enough.
 */
#pragma once

#include "engine/events/Event.h"

namespace simmer {

class Draggable;

class OnItemDrop : public Event<Draggable*> {};

}  // namespace simmer
