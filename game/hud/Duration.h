#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace simmer {

// A task's allotted time in game seconds, counted down from MaxDuration (or up
// from CurrentTime to it), with start, update and end events. Idle until
// StartTimer; ended for good by EndTimer (reuse it by clearing End and setting
// CurrentTime first).
class Duration : public Component {
public:
    static void Describe(TypeBuilder<Duration>& type);

    float CurrentTime = 0;
    float MaxDuration = 10;
    bool Countdown = true;
    Event<> OnTimerStart;
    Event<> OnTimerEnd;
    Event<> OnTimerUpdate;
    bool End = false;

    void StartTimer();
    void EndTimer();

    void Start() override;

private:
    Routine Timing();
};

}  // namespace simmer
