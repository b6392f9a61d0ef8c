#pragma once

namespace simmer {

// Game time of the running engine. Durations are seconds of scaled time.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double Now();  // scaled seconds since the run began
    static double UnscaledNow();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static long FrameCount();
};

}  // namespace simmer
