/*
 * Recognises loops by sampling a single finger's path and comparing how far it travelled with how
 * far it ended from its start. Each frame adds at most one point, then measures the whole path:
 * long but nearly closed means a loop. A loop clears the path and raises the count, so the next
 * one is measured afresh within the same touch.
 */
#include "game/input/CircleGestureDetector.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"

namespace simmer {

namespace {
constexpr float kMinSampleDistance = 10;
}  // namespace

void CircleGestureDetector::Describe(TypeBuilder<CircleGestureDetector>& type) {
    type.Field("numOfCircleToShow", &CircleGestureDetector::numOfCircleToShow);
}

void CircleGestureDetector::Update() {
    if (IsGestureDone()) Log::Info("Circle gesture detected.");
}

void CircleGestureDetector::ResetPath() {
    gestureDetector.clear();
    gestureCount = 0;
}

bool CircleGestureDetector::IsGestureDone() {
    if (Input::TouchCount() != 1) {
        ResetPath();
    } else {
        const Touch touch = Input::TouchAt(0);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) {
            // The count stays until the touch is gone, the next frame.
            gestureDetector.clear();
        } else if (touch.phase == TouchPhase::Moved) {
            // The distance is taken from the last kept point, so slow movement adds up: at 4 per
            // frame, the third frame reaches 12 and is kept.
            if (gestureDetector.empty() ||
                Vec2::Distance(touch.position, gestureDetector.back()) > kMinSampleDistance) {
                gestureDetector.push_back(touch.position);
            }
        }
    }
    if (gestureDetector.size() <= 4) return false;

    gestureLength = 0;
    gestureSum = {};
    Vec2 previous{};
    // The newest segment is left out: it may still be growing.
    for (std::size_t i = 0; i + 2 < gestureDetector.size(); ++i) {
        const Vec2 d = gestureDetector[i + 1] - gestureDetector[i];
        gestureSum = gestureSum + d;
        gestureLength += d.Length();
        // The first segment meets a zero `previous`, whose dot product is 0, so it passes.
        if (Vec2::Dot(previous, d) < 0) {
            // Turned back by more than a right angle: not a loop.
            ResetPath();
            return false;
        }
        previous = d;
    }

    const int screen = Screen::Width() + Screen::Height();
    const int minLength = screen / 4;
    const int maxGap = screen / 8;
    // Copied before the path is cleared below, because the orientation is worked out afterwards.
    const std::array<Vec2, 3> first{gestureDetector[0], gestureDetector[1], gestureDetector[2]};
    // On a 1080 by 1920 screen the sum is 3000, so the path must be longer than 750 and its ends
    // less than 375 apart.
    if (!(gestureLength > static_cast<float>(minLength))) return false;
    if (!(gestureSum.Length() < static_cast<float>(maxGap))) return false;

    gestureDetector.clear();
    ++gestureCount;
    if (gestureCount < numOfCircleToShow) return false;
    const float orientation = GetOrientation(first[0], first[1], first[2]);
    if (orientation == 1) OnClockwiseCircleGesture.Invoke();
    if (orientation == 2) OnCounterClockwiseCircleGesture.Invoke();
    return true;
}

float CircleGestureDetector::GetOrientation(Vec2 p1, Vec2 p2, Vec2 p3) {
    // Up then right, (0,0), (0,1), (1,1), gives 1 * 1 - 0 * 0 = 1, which is positive and so
    // clockwise.
    const float value = (p2.y - p1.y) * (p3.x - p2.x) - (p2.x - p1.x) * (p3.y - p2.y);
    if (value == 0) return 0;
    return value > 0 ? 1 : 2;
}

}  // namespace simmer
