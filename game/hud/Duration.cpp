/*
 * Runs a timer as a routine that moves CurrentTime by the frame's delta until End is set, either
 * by reaching the limit or by an outside call to EndTimer.
 */
#include "game/hud/Duration.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {

void Duration::Describe(TypeBuilder<Duration>& type) {
    type.Field("CurrentTime", &Duration::CurrentTime)
        .Field("MaxDuration", &Duration::MaxDuration)
        .Field("Countdown", &Duration::Countdown)
        .Field("OnTimerStart", &Duration::OnTimerStart)
        .Field("OnTimerEnd", &Duration::OnTimerEnd)
        .Field("OnTimerUpdate", &Duration::OnTimerUpdate)
        .Method("StartTimer", &Duration::StartTimer)
        .Method("EndTimer", &Duration::EndTimer);
}

void Duration::Start() {
    // Counting up keeps the authored start: from 4 with a MaxDuration of 10, the timer runs 6
    // seconds.
    if (Countdown) CurrentTime = MaxDuration;
}

void Duration::StartTimer() { StartRoutine(Timing()); }

void Duration::EndTimer() {
    End = true;
    OnTimerEnd.Invoke();
}

Routine Duration::Timing() {
    Log::Info("Timer started.");
    OnTimerStart.Invoke();
    while (!End) {
        if (Countdown) {
            CurrentTime -= Time::DeltaTime();
            // CurrentTime is not clamped: 0.01 less a delta of 0.016 leaves -0.006. OnTimerUpdate
            // still fires after OnTimerEnd in this frame, so its listeners can see that value.
            if (CurrentTime <= 0) EndTimer();
        } else {
            CurrentTime += Time::DeltaTime();
            if (MaxDuration <= CurrentTime) EndTimer();
        }
        OnTimerUpdate.Invoke();
        co_await NextFrame{};
    }
}

}  // namespace simmer
