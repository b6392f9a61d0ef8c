#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RunLocal.h"
#include "engine/events/Notification.h"
#include "engine/input/Input.h"
#include "game/input/SwipeData.h"

namespace simmer {

// Turns the first touch, from the moment it goes down to the moment it lifts,
// into a swipe and announces it to every subscriber of the class-wide OnSwipe.
// It follows that touch's finger: a second finger neither starts nor ends the
// swipe, and after a swipe only a finger that goes down starts the next.
// It does not judge swipes; consumers do.
class SwipeDetector : public Component {
public:
    static void Describe(TypeBuilder<SwipeDetector>& type);

    float minimumHorizontalSwipeDistance = 20;
    float minimumVerticalSwipeDistance = 20;
    // Report both axes, so a diagonal swipe is not taken for a plain one.
    bool supportDiagonalDetection = false;

    // Every enabled detector announces through this one notification.
    static Notification<SwipeData>& OnSwipe() { return *onSwipe; }

    void SetStartPosition(Vec2 point);
    void SetEndPosition(Vec2 point);
    void BroadcastSwipe();
    SwipeDirection DetermineSwipeDirection() const;
    // Start minus end: a finger that moved right gives a negative x.
    Vec2 DeltaSwipe() const { return startPosition - endPosition; }

    Vec2 StartPosition() const { return startPosition; }
    Vec2 EndPosition() const { return endPosition; }

    void Update() override;

private:
    // Kept between touches; a new touch overwrites both.
    Vec2 startPosition;
    Vec2 endPosition;
    int finger = -1;  // the finger of the swipe under way; -1 between swipes
    bool swiped = false;

    const Touch* FollowedTouch();

    static RunLocal<Notification<SwipeData>> onSwipe;
};

}  // namespace simmer
