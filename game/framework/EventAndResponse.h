#pragma once

#include <string>

#include "engine/events/Event.h"
#include "game/framework/ResponseWithBool.h"
#include "game/framework/ResponseWithFloat.h"
#include "game/framework/ResponseWithInt.h"
#include "game/framework/ResponseWithString.h"

namespace simmer {

class GameEvent;
template <class T>
class TypeBuilder;

// One entry of an EventListener: the channel it answers and what to run then,
// with and without the channel's sent values.
class EventAndResponse {
public:
    static void Describe(TypeBuilder<EventAndResponse>& type);

    std::string name;  // for authors only
    GameEvent* gameEvent = nullptr;
    Event<> response;
    ResponseWithString responseForSentString;
    ResponseWithInt responseForSentInt;
    ResponseWithFloat responseForSentFloat;
    ResponseWithBool responseForSentBool;

    // Each response runs only when authored data binds it: listeners added in
    // code alone do not make it fire.
    void EventRaised();
};

}  // namespace simmer
