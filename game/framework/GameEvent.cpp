#include "game/framework/GameEvent.h"

#include <algorithm>

#include "engine/data/TypeBuilder.h"
#include "game/framework/EventListener.h"

namespace simmer {

void GameEvent::Raise() {
    // Backwards by index, reading the list afresh at every step: a listener
    // that leaves during the raise makes the walk neither skip nor repeat the
    // others. A listener that leaves before its turn is not called, and the
    // ones already called are remembered, because removals below the current
    // index shift them down into the part still to walk. Listeners that join
    // during the raise hear the next one.
    std::vector<const EventListener*> waiting;
    waiting.reserve(eventListeners.size());
    for (const Ref<EventListener>& listener : eventListeners) waiting.push_back(listener.Get());

    for (std::size_t i = eventListeners.size(); i-- > 0;) {
        if (i >= eventListeners.size()) continue;  // several left at once
        EventListener* listener = eventListeners[i].Get();
        if (!listener) continue;
        auto it = std::find(waiting.begin(), waiting.end(), listener);
        if (it == waiting.end()) continue;
        waiting.erase(it);
        listener->OnEventRaised(this);
    }
}

void GameEvent::Register(EventListener* passedEvent) {
    if (!passedEvent) return;
    auto it = std::find(eventListeners.begin(), eventListeners.end(), passedEvent);
    if (it == eventListeners.end()) eventListeners.emplace_back(passedEvent);
}

void GameEvent::DeRegister(EventListener* passedEvent) {
    auto it = std::find(eventListeners.begin(), eventListeners.end(), passedEvent);
    if (it != eventListeners.end()) eventListeners.erase(it);
}

void GameEvent::Describe(TypeBuilder<GameEvent>& type) {
    type.Field("sentString", &GameEvent::sentString)
        .Field("sentInt", &GameEvent::sentInt)
        .Field("sentFloat", &GameEvent::sentFloat)
        .Field("sentBool", &GameEvent::sentBool);
}

}  // namespace simmer
