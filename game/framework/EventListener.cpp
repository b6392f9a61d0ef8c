/*
 * Ties registration with the listed channels to the component's enabled state and passes each
 * raise to the matching entries.
 */
#include "game/framework/EventListener.h"

#include "engine/data/TypeBuilder.h"
#include "game/framework/GameEvent.h"

namespace simmer {

void EventListener::OnEnable() {
    for (const EventAndResponse& entry : eventAndResponses) {
        // Two entries may name the same channel: Register ignores the repeat, and a single
        // OnEventRaised call then serves both.
        if (entry.gameEvent) entry.gameEvent->Register(this);
    }
}

void EventListener::OnDisable() {
    for (const EventAndResponse& entry : eventAndResponses) {
        if (entry.gameEvent) entry.gameEvent->DeRegister(this);
    }
}

void EventListener::OnEventRaised(GameEvent* passedEvent) {
    for (std::size_t i = eventAndResponses.size(); i-- > 0;) {
        if (eventAndResponses[i].gameEvent == passedEvent) eventAndResponses[i].EventRaised();
    }
}

void EventListener::Describe(TypeBuilder<EventListener>& type) {
    type.Field("eventAndResponses", &EventListener::eventAndResponses);
}

}  // namespace simmer
