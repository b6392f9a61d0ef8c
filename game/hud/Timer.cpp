#include "game/hud/Timer.h"

#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Canvas.h"

namespace simmer {

void Timer::Describe(TypeBuilder<Timer>& type) {
    type.Field("TimerValue", &Timer::TimerValue)
        .Field("TimerCanvas", &Timer::TimerCanvas)
        .Field("OnCountdownEnd", &Timer::OnCountdownEnd)
        .Method("ResetTimer", &Timer::ResetTimer)
        .Method("EnableTimer", &Timer::EnableTimer)
        .Method("DisableTimer", &Timer::DisableTimer)
        .Method("CountdownEnd", &Timer::CountdownEnd);
}

void Timer::Start() {
    CurrentTimerValue = TimerValue;
    // A reset before the first frame (a pooled customer's new visit) has started one already.
    StopRoutine(countdown);
    countdown = StartRoutine(StartCountdown());
}

void Timer::ResetTimer() {
    CurrentTimerValue = TimerValue;
    // One countdown at a time: a reset while one still runs would have two
    // subtracting, and the next countdown would run twice as fast.
    StopRoutine(countdown);
    countdown = StartRoutine(StartCountdown());
}

void Timer::EnableTimer() { SetShown(true); }

void Timer::DisableTimer() { SetShown(false); }

void Timer::SetShown(bool shown) {
    if (Canvas* canvas = TimerCanvas.Get()) canvas->SetEnabled(shown);
    // Without Update no end is raised while the timer is off.
    SetEnabled(shown);
}

void Timer::CountdownEnd() { OnCountdownEnd.Invoke(); }

Routine Timer::StartCountdown() {
    while (CurrentTimerValue > 0) {
        co_await WaitSeconds(Time::DeltaTime());
        CurrentTimerValue -= Time::DeltaTime();
    }
}

void Timer::Update() {
    if (CurrentTimerValue > 0) return;
    // The last subtraction can overshoot: 0.010 left less a frame of 0.016 is -0.006, which
    // TimerUI would print as -0.01.
    CurrentTimerValue = 0;
    OnCountdownEnd.Invoke();
}

}  // namespace simmer
