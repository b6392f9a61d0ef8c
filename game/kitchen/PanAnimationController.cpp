/*
 * Turns a swipe into the animator trigger for a flip in the same direction.
 */
#include "game/kitchen/PanAnimationController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/input/SwipeData.h"

namespace simmer {

void PanAnimationController::Describe(TypeBuilder<PanAnimationController>& type) {
    type.Method("FlipPan", &PanAnimationController::FlipPan);
}

void PanAnimationController::OnCreate() { animator = GetComponent<Animator>(); }

void PanAnimationController::FlipPan(SwipeData swipeData) {
    const char* trigger = nullptr;
    switch (swipeData.Direction) {
        case SwipeDirection::Left: trigger = "FlipLeft"; break;
        case SwipeDirection::Right: trigger = "FlipRight"; break;
        case SwipeDirection::Up: trigger = "FlipUp"; break;
        case SwipeDirection::Down: trigger = "FlipDown"; break;
        // A direction outside the four leaves the trigger null, which is logged below and fires
        // nothing.
        default: break;
    }
    if (!trigger) {
        Log::Error("{0}: Not a valid direction", Name());
        return;
    }
    // Without an Animator on the object a valid swipe is silently ignored.
    if (Animator* a = animator.Get()) a->FireTrigger(trigger);
}

}  // namespace simmer
