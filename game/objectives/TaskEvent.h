/*
 * Names an event that hands its listeners a task pointer.
 */
#pragma once

#include "engine/events/Event.h"

namespace simmer {

class Task;

class TaskEvent : public Event<Task*> {};

}  // namespace simmer
