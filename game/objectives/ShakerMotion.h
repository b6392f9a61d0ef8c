#pragma once

#include "engine/routines/Routine.h"

namespace simmer {

class Animator;
class Component;

// The shaker's own animation, shared by the shake objectives: one shake waits for its
// "Shake" state to play through. A shaker with no running animator has nothing to wait
// for; one that never reaches "Shake" is given up on after kLongestShake seconds, and
// `reported` makes the owner say so once.
struct ShakerMotion {
    static constexpr float kLongestShake = 3;

    static Routine PlayShake(Animator* shaker, Component& owner, bool& reported);
    static void SlideOutPanel(Animator* shaker);
};

}  // namespace simmer
