#include <cmath>
#include <cstdint>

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
    // In 64 bits: the offset of a wide range does not fit an int.
    auto offset = static_cast<std::int64_t>(std::floor(u * (static_cast<double>(max) - min)));
    return static_cast<int>(min + offset);
}

float Random::Range(float min, float max) {
    // Rounding may land a hair past an end; both ends are included, nothing beyond.
    float v = min + (max - min) * Value();
    return min <= max ? math::Clamp(v, min, max) : math::Clamp(v, max, min);
}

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
