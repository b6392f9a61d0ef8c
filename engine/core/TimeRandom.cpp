#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace simmer {
namespace {
Engine::TimeState& T() { return Engine::Current().TimeData(); }
}  // namespace

float Time::DeltaTime() { return T().deltaTime; }
float Time::UnscaledDeltaTime() { return T().unscaledDeltaTime; }
double Time::Now() { return T().now; }
double Time::UnscaledNow() { return T().unscaledNow; }
float Time::TimeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
float Time::FixedDeltaTime() { return T().fixedDeltaTime; }
long Time::FrameCount() { return T().frameCount; }

void Random::InitState(std::uint32_t seed) {
    Engine::Current().Reseed(seed);
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    double u = Engine::Current().NextRandom() / 4294967296.0;  // [0, 1)
    return min + static_cast<int>(std::floor(u * (static_cast<double>(max) - min)));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

float Random::Value() { return static_cast<float>(Engine::Current().NextRandom() / 4294967295.0); }

Vec2 Random::InsideUnitCircle() {
    // Rejection sampling keeps the distribution uniform over the disc.
    for (;;) {
        float x = Range(-1.0f, 1.0f);
        float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

}  // namespace simmer
