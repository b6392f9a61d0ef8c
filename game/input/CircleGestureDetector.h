#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/events/Event.h"

namespace simmer {

// Recognises one finger drawing closed loops (stirring a pot). After
// `numOfCircleToShow` loops in one touch every further loop is reported;
// clockwise ones also raise OnClockwiseCircleGesture, counter-clockwise ones
// OnCounterClockwiseCircleGesture (so a stir the wrong way can be answered).
class CircleGestureDetector : public Component {
public:
    static void Describe(TypeBuilder<CircleGestureDetector>& type);

    int numOfCircleToShow = 1;
    Event<> OnClockwiseCircleGesture;
    Event<> OnCounterClockwiseCircleGesture;

    // Samples the touch; true when a loop was reported in this frame.
    bool IsGestureDone();
    // 0 collinear, 1 clockwise, 2 counter-clockwise (screen coordinates, y upwards).
    static float GetOrientation(Vec2 p1, Vec2 p2, Vec2 p3);

    int GestureCount() const { return gestureCount; }
    float GestureLength() const { return gestureLength; }
    Vec2 GestureSum() const { return gestureSum; }
    const std::vector<Vec2>& Path() const { return gestureDetector; }

    void Update() override;

private:
    void ResetPath();

    std::vector<Vec2> gestureDetector;
    Vec2 gestureSum;
    float gestureLength = 0;
    int gestureCount = 0;
};

}  // namespace simmer
