#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/CanvasGroup.h"

namespace simmer {

// Moves a fader's alpha to `finalAlpha` over `duration` seconds whatever alpha
// it starts from, first step in the calling frame. Input is blocked from the
// start until the alpha is at 0.7 or below. `isFading` is set while it runs.
Routine FadeRoutine(Ref<CanvasGroup> fader, float finalAlpha, float duration, bool& isFading);

}  // namespace simmer
