#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace simmer {

// The run's shared random numbers; seedable so runs repeat exactly.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // Uniform in [min, max); min itself when both are equal.
    static int Range(int min, int max);
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform inside the unit circle.
    static Vec2 InsideUnitCircle();
};

}  // namespace simmer
