#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace simmer {

// Called by an animation when its object has arrived at its destination.
class InPosition : public Component {
public:
    static void Describe(TypeBuilder<InPosition>& type);

    Event<> OnDestinationReached;

    void InvokeOnDestinationReached() { OnDestinationReached.Invoke(); }
};

}  // namespace simmer
