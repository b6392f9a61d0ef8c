#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace simmer {

class Canvas;

// A countdown in game seconds, from TimerValue down to zero: a customer's
// patience, a dish's preparation. Once used up it raises OnCountdownEnd on every
// frame while it stays enabled; a listener that wants it once disables or resets it.
class Timer : public Component {
public:
    static void Describe(TypeBuilder<Timer>& type);

    float TimerValue = 10;
    Ref<Canvas> TimerCanvas;
    Event<> OnCountdownEnd;
    float CurrentTimerValue = 0;

    // Back to TimerValue, counting down afresh.
    void ResetTimer();
    void EnableTimer();
    void DisableTimer();
    void CountdownEnd();

    void Start() override;
    void Update() override;

private:
    Routine StartCountdown();
    void SetShown(bool shown);

    RoutineHandle countdown;
};

}  // namespace simmer
