/*
 * Turns its own transform from zero through maxRotation at a constant rate, and fills a timer
 * image with the share of the turn made. ResetMarker sets the start and the rate, Update advances
 * the hand, and either the button or the end of the turn calls Stop. Stop leaves the normalized
 * position as it was, so listeners of OnMarkerStop can read where the hand came to rest.
 */
#include "game/prompts/RotatingMarkerController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace simmer {

void RotatingMarkerController::Describe(TypeBuilder<RotatingMarkerController>& type) {
    type.Base<MarkerController>()
        .Field("durationRange", &RotatingMarkerController::durationRange)
        .Field("maxRotation", &RotatingMarkerController::maxRotation)
        .Field("button", &RotatingMarkerController::button)
        .Field("timer", &RotatingMarkerController::timer)
        .Faults(&RotatingMarkerController::AuthoredFaults, FaultReport::OnCreate);
}

std::vector<std::string> RotatingMarkerController::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (!UsableRange(durationRange)) faults.emplace_back("The duration range is empty or not above zero");
    if (!button) faults.emplace_back("No button to stop the marker");
    if (maxRotation == 0) faults.emplace_back("The hand has no rotation to make");
    return faults;
}

void RotatingMarkerController::OnCreate() {
    if (Button* b = button.Get()) b->onClick.AddListener(this, &RotatingMarkerController::Stop);
}

void RotatingMarkerController::ResetMarker() {
    spinning = true;
    if (Image* image = timer.Get()) image->fill = 0;
    angle = 0;
    currentAngle = 0;
    currentNormalizedPosition = 0;
    ChooseDuration(durationRange);
    // From here on angle is the turn per second, so the duration must be chosen first. A
    // maxRotation of 180 over 3 seconds gives 60.
    angle = maxRotation / duration;
    GetTransform().SetLocalRotation(0);
}

void RotatingMarkerController::Update() {
    if (!spinning) return;
    // Subtracting makes a positive maxRotation turn towards negative angles. At 60 per second the
    // hand stands at -60 after one second, and the absolute value of -60 / 180 gives a share of
    // one third; a negative maxRotation also yields a positive share.
    currentAngle -= angle * Time::DeltaTime();
    GetTransform().SetLocalRotation(currentAngle);
    // No rotation to make: the run is over at once rather than dividing by zero.
    currentNormalizedPosition = maxRotation != 0 ? std::abs(currentAngle / maxRotation) : 1;
    const bool atEnd = AtEnd();
    if (Image* image = timer.Get()) image->fill = currentNormalizedPosition;
    if (atEnd) Stop();
}

void RotatingMarkerController::Stop() {
    // The flag drops before listeners run, so a reset made by one of them is not undone here.
    spinning = false;
    Log::Info("Normalized: {0}", currentNormalizedPosition);
    OnMarkerStop.Invoke(this);
}

}  // namespace simmer
