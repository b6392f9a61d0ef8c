/*
 * Turns leftward swipes into scoops of the ladle. The swipe event reaches VerifySwipe, which
 * filters it and starts Scoop; that routine removes scum, plays the ladle's animations and raises
 * scumRemovedCount. A count of one reaches underState, whose listener FirstScoopDone lets the
 * player move on, while perfectState and SuccessConditionMet ask the scum itself whether it is
 * gone. The isSwiping flag spans the scoop and the slide out, which keeps scoops from overlapping.
 */
#include "game/objectives/RemoveScumObjective.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/AnimatorUtils.h"
#include "game/framework/SingletonManager.h"
#include "game/hud/DialogueHintManager.h"
#include "game/input/SwipeDetector.h"
#include "game/input/SwipeDirection.h"
#include "game/kitchen/KitchenUtensil.h"
#include "game/kitchen/WaterScum.h"

namespace simmer {

void RemoveScumObjective::Describe(TypeBuilder<RemoveScumObjective>& type) {
    type.Base<Objective>()
        .Field("waterScum", &RemoveScumObjective::waterScum)
        .Field("ladle", &RemoveScumObjective::ladle)
        .Field("ladleImageAnimator", &RemoveScumObjective::ladleImageAnimator)
        .Field("dialogueHint", &RemoveScumObjective::dialogueHint)
        .Field("perfectState", &RemoveScumObjective::perfectState)
        .Field("underState", &RemoveScumObjective::underState)
        .Field("OnScoopBegin", &RemoveScumObjective::OnScoopBegin)
        .Field("OnScoopEnd", &RemoveScumObjective::OnScoopEnd);
}

void RemoveScumObjective::OnCreate() {
    swipeDetector = GetComponent<SwipeDetector>();
    if (KitchenUtensil* utensil = ladle.Get()) ladleAnimator = utensil->GetComponent<Animator>();
    perfectState.HasBeenReached = [this] {
        const WaterScum* scum = waterScum.Get();
        // Does not wait for the animation: Scoop calls Remove before it fires the ladle's
        // triggers, whereas the count behind underState rises only after the scoop has played.
        return scum && scum->Removed();
    };
    underState.HasBeenReached = [this] { return scumRemovedCount == 1; };
    ObjectiveStates.push_back(&perfectState);
    ObjectiveStates.push_back(&underState);
}

void RemoveScumObjective::OnEnable() {
    if (SwipeDetector* detector = swipeDetector.Get()) detector->SetEnabled(true);
    // The event is static, shared by whoever subscribes, so OnDisable must unsubscribe with the
    // same object and method pair.
    SwipeDetector::OnSwipe().Subscribe(this, &RemoveScumObjective::VerifySwipe);
}

void RemoveScumObjective::OnDisable() {
    if (SwipeDetector* detector = swipeDetector.Get()) detector->SetEnabled(false);
    SwipeDetector::OnSwipe().Unsubscribe(this, &RemoveScumObjective::VerifySwipe);
}

void RemoveScumObjective::InitializeObjective() {
    if (Animator* animator = ladleAnimator.Get()) animator->FireTrigger("SlideIn");
    if (!dialogueHint.dialogueText.empty()) {
        if (auto* hints = SingletonManager::GetInstance<DialogueHintManager>()) hints->Show(dialogueHint);
    }
    // Paired with the RemoveListener in FinalizeObjective, so the listener lasts only while the
    // objective runs.
    underState.OnStateReached.AddListener(this, &RemoveScumObjective::FirstScoopDone);
    // Nothing to skim with or skim off: the player may move on, and the objective fails.
    if (!waterScum || !ladle) GoToNextObjective(false);
}

void RemoveScumObjective::FirstScoopDone(ObjectiveState*) { GoToNextObjective(false); }

void RemoveScumObjective::VerifySwipe(SwipeData swipe) {
    // The subscription follows enabling and disabling, not the objective's turn, so swipes can
    // arrive while another objective is running.
    if (!Active()) return;
    const SwipeDirection direction = swipe.Direction;
    const bool leftward = direction == SwipeDirection::Left || direction == SwipeDirection::LeftUp ||
                          direction == SwipeDirection::LeftDown;
    const KitchenUtensil* utensil = ladle.Get();
    const WaterScum* scum = waterScum.Get();
    if (!leftward || !utensil || !utensil->InCookware() || !scum || scum->Removed() || isSwiping) return;
    StartRoutine(Scoop());
}

Routine RemoveScumObjective::Scoop() {
    isSwiping = true;
    OnScoopBegin.Invoke();
    if (WaterScum* scum = waterScum.Get()) scum->Remove();
    if (Animator* animator = ladleAnimator.Get()) animator->FireTrigger("Scoop");
    if (Animator* picture = ladleImageAnimator.Get()) picture->FireTrigger("Scoop");
    // Both tests are needed: just after the trigger the animator may still be in its former state,
    // which says nothing about the scoop. A ladle animator that has gone ends the wait, so the
    // count still rises.
    co_await WaitUntil{[this] {
        const Animator* a = ladleAnimator.Get();
        return !a || (AnimatorUtils::IsInState(a, "LadleScoop") && AnimatorUtils::IsDonePlaying(a, "LadleScoop"));
    }};
    // Raised here, not at the swipe, so the player is let on only after seeing the first scoop
    // finish.
    ++scumRemovedCount;
    if (Animator* animator = ladleAnimator.Get()) animator->FireTrigger("SlideOut");
    co_await WaitUntil{[this] {
        const Animator* a = ladleAnimator.Get();
        return !a ||
               (AnimatorUtils::IsInState(a, "LadleSlideOut") && AnimatorUtils::IsDonePlaying(a, "LadleSlideOut"));
    }};
    // Cleared only now, so a swipe made during the slide out is ignored, not queued.
    isSwiping = false;
    if (Animator* picture = ladleImageAnimator.Get()) picture->FireTrigger("Reset");
    // Looked up again because the scum may have gone during the waits above.
    const WaterScum* scum = waterScum.Get();
    // With scum left, the ladle returns for the next swipe. After the last piece it stays out and
    // OnScoopEnd is not invoked, so listeners cannot count on one end for each begin.
    if (scum && !scum->Removed()) {
        if (Animator* animator = ladleAnimator.Get()) animator->FireTrigger("SlideIn");
        OnScoopEnd.Invoke();
    }
}

bool RemoveScumObjective::SuccessConditionMet() {
    const WaterScum* scum = waterScum.Get();
    return scum && scum->Removed();
}

void RemoveScumObjective::FinalizeObjective() {
    underState.OnStateReached.RemoveListener(this, &RemoveScumObjective::FirstScoopDone);
    Animator* animator = ladleAnimator.Get();
    // Scoop may already have sent the ladle out, and a second trigger is not fired on top of that
    // slide.
    if (animator && !AnimatorUtils::IsInState(animator, "LadleSlideOut")) animator->FireTrigger("SlideOut");
}

}  // namespace simmer
