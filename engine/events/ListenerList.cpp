/*
 * Logs listener exceptions and hands out ids from one counter shared by every list.
 */
#include "engine/events/ListenerList.h"

#include "engine/core/Log.h"

namespace simmer::detail {

void LogListenerException(const char* what) { Log::Error("Exception in a listener: {0}", what); }

ListenerId NextListenerId() {
    static ListenerId next = 0;
    return ++next;
}

}  // namespace simmer::detail
