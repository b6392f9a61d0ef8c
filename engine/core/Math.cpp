/*
 * Compares floats within a tolerance scaled to the larger magnitude.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <limits>

namespace simmer::math {

bool NearlyEqual(float a, float b) {
    float larger = std::max(std::fabs(a), std::fabs(b));
    // The nonzero floor lets two zeros pass the strict comparison below.
    float tolerance = std::max(1e-6f * larger, std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

}  // namespace simmer::math
