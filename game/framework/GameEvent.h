#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Asset.h"

namespace simmer {

class EventListener;
template <class T>
class TypeBuilder;

// A named broadcast channel shared by every scene that names it: raisers and
// listeners need not know each other. The four sent values are authored on
// the channel and handed to the listeners' typed responses at every raise.
class GameEvent : public Asset {
public:
    static void Describe(TypeBuilder<GameEvent>& type);

    std::string sentString;
    int sentInt = 0;
    float sentFloat = 0;
    bool sentBool = false;

    // The listeners registered now, in order of registration, each at most once.
    std::vector<Ref<EventListener>> eventListeners;

    // Hands the raise to the registered listeners, the latest registered first.
    void Raise();
    void Register(EventListener* passedEvent);
    void DeRegister(EventListener* passedEvent);
};

}  // namespace simmer
