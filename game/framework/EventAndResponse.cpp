/*
 * Fires one listener entry: the plain response first, then the string, int, float and bool ones.
 */
#include "game/framework/EventAndResponse.h"

#include "engine/data/TypeBuilder.h"
#include "game/framework/GameEvent.h"

namespace simmer {

void EventAndResponse::EventRaised() {
    // Without a channel there are no sent values to read, and the plain response is skipped as
    // well.
    if (!gameEvent) return;
    if (response.AuthoredCount() > 0) response.Invoke();
    // The value is read from the channel just before the call, so a change made by an earlier
    // response is already seen here.
    if (responseForSentString.AuthoredCount() > 0) responseForSentString.Invoke(gameEvent->sentString);
    if (responseForSentInt.AuthoredCount() > 0) responseForSentInt.Invoke(gameEvent->sentInt);
    if (responseForSentFloat.AuthoredCount() > 0) responseForSentFloat.Invoke(gameEvent->sentFloat);
    if (responseForSentBool.AuthoredCount() > 0) responseForSentBool.Invoke(gameEvent->sentBool);
}

void EventAndResponse::Describe(TypeBuilder<EventAndResponse>& type) {
    type.Field("name", &EventAndResponse::name)
        .Field("gameEvent", &EventAndResponse::gameEvent)
        .Field("response", &EventAndResponse::response)
        .Field("responseForSentString", &EventAndResponse::responseForSentString)
        .Field("responseForSentInt", &EventAndResponse::responseForSentInt)
        .Field("responseForSentFloat", &EventAndResponse::responseForSentFloat)
        .Field("responseForSentBool", &EventAndResponse::responseForSentBool);
}

}  // namespace simmer
