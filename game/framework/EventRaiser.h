#pragma once

#include "engine/core/Component.h"

namespace simmer {

class GameEvent;

// Raises a channel from a control or an animation frame.
class EventRaiser : public Component {
public:
    static void Describe(TypeBuilder<EventRaiser>& type);

    GameEvent* eventToRaise = nullptr;

    void RaiseEvent();
};

}  // namespace simmer
