/*
 * Holds the shaker animation shared by the shake objectives. PlayShake fires the trigger, waits
 * frame by frame until the state has played, the animator is gone or the time limit is reached,
 * then resets the shaker.
 */
#include "game/objectives/ShakerMotion.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/framework/AnimatorUtils.h"

namespace simmer {

// Both references are used after suspension, so the owner and its flag must outlive the routine.
// The flag stays with the caller, which limits the warning to one for each objective.
Routine ShakerMotion::PlayShake(Animator* shakerAnimator, Component& owner, bool& reported) {
    Ref<Animator> shaker = shakerAnimator;
    if (Animator* a = shaker.Get()) a->FireTrigger("Shake");
    auto played = [&shaker] {
        const Animator* a = shaker.Get();
        return !a || !a->IsLive() ||
               (AnimatorUtils::IsInState(a, "Shake") && AnimatorUtils::IsDonePlaying(a, "Shake"));
    };
    float waited = 0;
    while (!played()) {
        if (waited >= kLongestShake) {
            if (!reported) {
                reported = true;
                Log::Warning("{0}: The shaker never played its \"Shake\" state; the shake counts without it",
                             owner.Name());
            }
            break;
        }
        co_await NextFrame();
        waited += Time::DeltaTime();
    }
    // Reached after a timeout as well, so the caller's count goes on either way.
    if (Animator* a = shaker.Get()) a->FireTrigger("Reset");
}

void ShakerMotion::SlideOutPanel(Animator* shaker) {
    SceneObject* panel = shaker ? shaker->Owner().Parent() : nullptr;
    if (Animator* a = panel ? panel->GetComponent<Animator>() : nullptr) a->FireTrigger("SlideOut");
}

}  // namespace simmer
