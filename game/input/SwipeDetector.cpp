#include "game/input/SwipeDetector.h"

#include <cmath>

#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"

namespace simmer {

RunLocal<Notification<SwipeData>> SwipeDetector::onSwipe;

void SwipeDetector::Describe(TypeBuilder<SwipeDetector>& type) {
    type.Field("minimumHorizontalSwipeDistance", &SwipeDetector::minimumHorizontalSwipeDistance)
        .Field("minimumVerticalSwipeDistance", &SwipeDetector::minimumVerticalSwipeDistance)
        .Field("supportDiagonalDetection", &SwipeDetector::supportDiagonalDetection)
        .Method("BroadcastSwipe", &SwipeDetector::BroadcastSwipe);
}

const Touch* SwipeDetector::FollowedTouch() {
    if (finger >= 0) {
        if (const Touch* touch = Input::FindTouch(finger)) return touch;
        finger = -1;
    }
    // A detector that has seen no swipe takes up a touch already under way (it
    // may be enabled mid-touch); after a swipe, only a finger just down starts one.
    for (const Touch& touch : Input::Touches()) {
        if (swiped && touch.phase != TouchPhase::Began) continue;
        finger = touch.fingerId;
        return &touch;
    }
    return nullptr;
}

void SwipeDetector::Update() {
    // Swipes read touches only; on the desktop the mouse arrives as finger 0.
    const Touch* touch = FollowedTouch();
    if (!touch) return;
    switch (touch->phase) {
        case TouchPhase::Began: SetStartPosition(touch->position); break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            SetEndPosition(touch->position);
            finger = -1;
            swiped = true;
            BroadcastSwipe();
            break;
        case TouchPhase::Moved:
        case TouchPhase::Held: break;
    }
}

void SwipeDetector::SetStartPosition(Vec2 point) {
    startPosition = point;
    // Until the touch ends the swipe has no length, rather than one measured to the end of the
    // previous touch.
    endPosition = point;
}

void SwipeDetector::SetEndPosition(Vec2 point) { endPosition = point; }

SwipeDirection SwipeDetector::DetermineSwipeDirection() const {
    const Vec2 delta = DeltaSwipe();
    // The signs look reversed because the delta is start minus end: from (100,100) to (160,150) it
    // is (-60,-50), which means right and up.
    const SwipeDirection horizontal = delta.x < 0 ? SwipeDirection::Right : SwipeDirection::Left;
    const SwipeDirection vertical = delta.y < 0 ? SwipeDirection::Up : SwipeDirection::Down;
    // Exactly the minimum is not enough: with the default 20, a move of 20 does not pass.
    const bool horizontalPassed = std::abs(delta.x) > minimumHorizontalSwipeDistance;
    const bool verticalPassed = std::abs(delta.y) > minimumVerticalSwipeDistance;
    // Each axis is judged by itself here. The move of (-60,-50) gives Right | Up, 2 | 4 = 6, which
    // is RightUp; without diagonals it is plain Right.
    if (supportDiagonalDetection) {
        SwipeDirection result = SwipeDirection::None;
        if (horizontalPassed) result = result | horizontal;
        if (verticalPassed) result = result | vertical;
        return result;
    }
    if (!horizontalPassed && !verticalPassed) return SwipeDirection::None;
    // Once either minimum is passed the longer axis decides; a tie goes to the horizontal.
    return std::abs(delta.y) > std::abs(delta.x) ? vertical : horizontal;
}

void SwipeDetector::BroadcastSwipe() {
    // None is announced too; consumers drop it.
    OnSwipe().Raise(SwipeData{startPosition, endPosition, DetermineSwipeDirection()});
}

}  // namespace simmer
