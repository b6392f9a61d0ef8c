#include "game/framework/FadeRoutine.h"

#include <cmath>
#include <limits>

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace simmer {
namespace {
// Clears the flag however the fade ends, also when its owner stops it.
struct FadingFlag {
    // A reference to the caller's own flag, which must therefore outlive the routine.
    bool& flag;
    explicit FadingFlag(bool& f) : flag(f) { flag = true; }
    ~FadingFlag() { flag = false; }
};
}  // namespace

Routine FadeRoutine(Ref<CanvasGroup> fader, float finalAlpha, float duration, bool& isFading) {
    if (!fader) co_return;
    FadingFlag fading(isFading);
    fader->blocksInput = true;
    // Fixed once from the starting distance, so the pace stays even: from 1 to 0 over 2 seconds is
    // 0.5 per second, or 0.05 in a 0.1 second frame.
    const float speed = std::fabs(fader->alpha - finalAlpha) / duration;
    // The fader is tested again after every frame's wait, as it may be gone by then.
    while (fader && !math::NearlyEqual(fader->alpha, finalAlpha)) {
        float step = duration > 0 ? speed * Time::DeltaTime() : std::numeric_limits<float>::infinity();
        fader->alpha = math::StepToward(fader->alpha, finalAlpha, step);
        if (fader->alpha <= 0.7f) fader->blocksInput = false;
        co_await NextFrame();
    }
}

}  // namespace simmer
