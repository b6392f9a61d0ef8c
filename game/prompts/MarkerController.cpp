/*
 * Holds what markers share: each enable starts a run through the derived class's ResetMarker, and
 * helpers supply the duration and the end test. The marker reference is fetched in Start, so code
 * reached from OnEnable must cope with it being empty.
 */
#include "game/prompts/MarkerController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/UiRect.h"
#include "game/framework/FloatRange.h"

namespace simmer {

void MarkerController::Describe(TypeBuilder<MarkerController>& type) {
    type.Field("OnMarkerStop", &MarkerController::OnMarkerStop)
        .Method("Stop", &MarkerController::Stop)
        .Method("ResetMarker", &MarkerController::ResetMarker);
}

void MarkerController::Start() { marker = GetComponent<UiRect>(); }

void MarkerController::OnEnable() { ResetMarker(); }

// Equal limits such as 2 to 2 are allowed. Min must be above zero because the duration is used as
// a divisor.
bool MarkerController::UsableRange(const FloatRange& range) { return range.Min > 0 && range.Max >= range.Min; }

bool MarkerController::AtEnd() {
    // The run took its whole duration; a hair short of 1 would rate a miss as awful.
    constexpr float kRounding = 1e-5f;
    if (currentNormalizedPosition < 1 - kRounding) return false;
    // A position of 0.999995 becomes 1, while one already past the end, such as 1.02, is left as
    // it is.
    if (currentNormalizedPosition < 1) currentNormalizedPosition = 1;
    return true;
}

void MarkerController::ChooseDuration(const FloatRange& range) {
    float value = 1;
    if (UsableRange(range)) {
        value = range.RandomInRange();
        // 2.7 becomes 2, but 0.4 is kept, since flooring it would give a duration of 0. The result
        // can fall below Min: a range of 1.5 to 1.9 gives 1.
        if (value >= 1) value = std::floor(value);
    }
    duration = value;
    Log::Info("Duration: {0}", duration);
}

}  // namespace simmer
