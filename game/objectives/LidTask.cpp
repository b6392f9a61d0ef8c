/*
 * Turns swipes into a lid movement. Setup enables the detector and subscribes to its swipe event,
 * CheckInput accepts a swipe that matches targetState, and FinalizeTask undoes both steps. An
 * accepted swipe sets currentState, which the success check compares with the target.
 */
#include "game/objectives/LidTask.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/input/InputHandler.h"
#include "game/input/SwipeDetector.h"

namespace simmer {

namespace {
constexpr EnumName<LidTask::State> kStates[] = {{"PutOn", LidTask::State::PutOn},
                                                {"TakeOff", LidTask::State::TakeOff}};

// Diagonals count, so a slanted swipe still moves the lid; a purely sideways one matches neither
// helper.
bool Upward(SwipeDirection d) {
    return d == SwipeDirection::Up || d == SwipeDirection::LeftUp || d == SwipeDirection::RightUp;
}
bool Downward(SwipeDirection d) {
    return d == SwipeDirection::Down || d == SwipeDirection::LeftDown || d == SwipeDirection::RightDown;
}
}  // namespace

std::span<const EnumName<LidTask::State>> EnumNamesOf(LidTask::State) { return kStates; }

void LidTask::Describe(TypeBuilder<LidTask>& type) {
    type.Base<Task>()
        .Field("lid", &LidTask::lid)
        .Field("targetState", &LidTask::targetState)
        .Field("OnLidOn", &LidTask::OnLidOn)
        .Field("OnLidOff", &LidTask::OnLidOff);
}

void LidTask::OnCreate() {
    Task::OnCreate();
    // The field's default suits only a PutOn target. With TakeOff as the target it would already
    // match, and the task would count as met without a swipe.
    currentState = NotDone();
}

void LidTask::Setup() {
    currentState = NotDone();
    animator = lid ? lid->GetComponent<Animator>() : nullptr;
    if (!animator) Log::Error("{0}: No animated lid to swipe", Name());
    swipeDetector = Input() ? Input()->SwipeDetector() : nullptr;
    if (SwipeDetector* detector = swipeDetector.Get()) {
        detector->SetEnabled(true);
    } else {
        Log::Error("{0}: No swipe detector on the scene's InputHandler", Name());
    }
    // The event is reached through the class, not through this task's detector, so the
    // subscription is made even when no detector was found.
    SwipeDetector::OnSwipe().Subscribe(this, &LidTask::CheckInput);
}

void LidTask::FinalizeTask() {
    if (SwipeDetector* detector = swipeDetector.Get()) detector->SetEnabled(false);
    SwipeDetector::OnSwipe().Unsubscribe(this, &LidTask::CheckInput);
}

void LidTask::CheckInput(SwipeData swipe) {
    if (!Active()) return;
    switch (targetState) {
        case State::TakeOff:
            // A swipe the wrong way changes nothing, so the player can try again.
            if (!Upward(swipe.Direction)) return;
            if (Animator* a = animator.Get()) a->FireTrigger("TakeOff");
            // Set before the event, so a listener that ends the task already finds the success
            // condition met.
            currentState = State::TakeOff;
            OnLidOff.Invoke();
            return;
        case State::PutOn:
            if (!Downward(swipe.Direction)) return;
            if (Animator* a = animator.Get()) a->FireTrigger("PutOn");
            currentState = State::PutOn;
            OnLidOn.Invoke();
            return;
    }
    // Both cases return, so this is reached only when targetState holds neither named value.
    Log::Error("Can't put on or take off the lid");
}

}  // namespace simmer
