#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace simmer {

// An animated lid: its clips call these on the frame it lands or lifts.
class Lid : public Component {
public:
    static void Describe(TypeBuilder<Lid>& type);

    Event<> OnLidOn;
    Event<> OnLidOff;

    void InvokeLidOn() { OnLidOn.Invoke(); }
    void InvokeOnLidOff() { OnLidOff.Invoke(); }
};

}  // namespace simmer
