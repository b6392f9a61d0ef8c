/*
 * Declares a marker that reports how far its hand had turned when it was stopped.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/FloatRange.h"
#include "game/prompts/MarkerController.h"

namespace simmer {

class Button;
class Image;

// Turns a dial hand clockwise; its button stops it.
class RotatingMarkerController : public MarkerController {
public:
    static void Describe(TypeBuilder<RotatingMarkerController>& type);

    FloatRange durationRange;
    float maxRotation = 360;
    Ref<Button> button;
    Ref<Image> timer;

    float Angle() const { return angle; }
    float CurrentAngle() const { return currentAngle; }
    bool Spinning() const { return spinning; }

    void Stop() override;
    void ResetMarker() override;

    std::vector<std::string> AuthoredFaults() const;

    void OnCreate() override;
    void Update() override;

private:
    // The turning speed, not a position: maxRotation divided by the duration of the run.
    float angle = 0;
    // The rotation reached so far; with a positive maxRotation it runs from zero into the
    // negative.
    float currentAngle = 0;
    bool spinning = false;
};

}  // namespace simmer
