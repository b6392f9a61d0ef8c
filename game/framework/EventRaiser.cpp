/*
 * Passes a bound call on to the chosen channel, whose listeners run before RaiseEvent returns;
 * with no channel set it only logs a message.
 */
#include "game/framework/EventRaiser.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/GameEvent.h"

namespace simmer {

void EventRaiser::RaiseEvent() {
    if (!eventToRaise) {
        Log::Info("No event set for the event raiser {0}", Owner().Name());
        return;
    }
    eventToRaise->Raise();
}

void EventRaiser::Describe(TypeBuilder<EventRaiser>& type) {
    type.Field("eventToRaise", &EventRaiser::eventToRaise).Method("RaiseEvent", &EventRaiser::RaiseEvent);
}

}  // namespace simmer
