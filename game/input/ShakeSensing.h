#pragma once

#include "engine/core/Math.h"

namespace simmer {

// One sideways shake of the phone: a push of more than kPush g to the right and,
// in a later reading, one of more than kPush g to the left. `isPullingRight`
// remembers the push to the right between readings.
struct ShakeSensing {
    static constexpr float kPush = 0.4f;

    static bool Shaken(Vec3 reading, bool& isPullingRight) {
        if (reading.x > kPush) isPullingRight = true;
        if (!isPullingRight || reading.x >= -kPush) return false;
        isPullingRight = false;
        return true;
    }
};

}  // namespace simmer
