/*
 * Moves a marker along a straight track at constant speed and fills a timer image with the share
 * covered. ResetMarker puts everything back to the start and picks a new duration; Update then
 * advances until the end is reached or a correct swipe calls Stop. Either way OnMarkerStop carries
 * this controller, whose normalized position tells how far it came.
 */
#include "game/prompts/LinearMarkerController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/prompts/SwipeAreaPrompt.h"

namespace simmer {

void LinearMarkerController::Describe(TypeBuilder<LinearMarkerController>& type) {
    type.Base<MarkerController>()
        .Field("durationRange", &LinearMarkerController::durationRange)
        .Field("timer", &LinearMarkerController::timer)
        .Field("parent", &LinearMarkerController::parent)
        .Field("swipeArea", &LinearMarkerController::swipeArea)
        .Faults(&LinearMarkerController::AuthoredFaults, FaultReport::OnCreate);
}

std::vector<std::string> LinearMarkerController::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (!UsableRange(durationRange)) faults.emplace_back("The duration range is empty or not above zero");
    if (!parent) faults.emplace_back("No track set as parent");
    if (!swipeArea) faults.emplace_back("No swipe area to stop the marker");
    return faults;
}

void LinearMarkerController::OnCreate() {
    // The track's width is read once here, so a later change of its size does not reach the speed
    // or the end point.
    if (const UiRect* track = parent.Get()) width = track->size.x;
    if (SwipeAreaPrompt* area = swipeArea.Get()) area->OnCorrectSwipe.AddListener(this, &LinearMarkerController::Stop);
}

void LinearMarkerController::ResetMarker() {
    active = true;
    if (Image* image = timer.Get()) image->fill = 0;
    currentPosition = {0, 0};
    currentNormalizedPosition = 0;
    ChooseDuration(durationRange);
    // Needs the duration chosen just before. A track 300 wide and a duration of 2 give a speed of
    // 150; after half a second the marker is at 75, a share of 0.25.
    speed = width / duration;
    Log::Info("Speed: {0}", speed);
    if (UiRect* rect = marker.Get()) rect->offset = currentPosition;
}

void LinearMarkerController::Update() {
    if (!active) return;
    currentPosition.x += speed * Time::DeltaTime();
    // A track of no width is at its end at once.
    currentNormalizedPosition = width > 0 ? currentPosition.x / width : 1;
    // Asked before the fill is set, because AtEnd is not const and may change the position the
    // fill shows.
    const bool atEnd = AtEnd();
    if (Image* image = timer.Get()) image->fill = currentNormalizedPosition;
    if (atEnd) {
        Stop();
        return;
    }
    if (UiRect* rect = marker.Get()) rect->offset = currentPosition;
}

void LinearMarkerController::Stop() {
    // Cleared before the event goes out, so a listener that calls ResetMarker leaves the marker
    // running.
    active = false;
    Log::Info("Normalized: {0}", currentNormalizedPosition);
    OnMarkerStop.Invoke(this);
}

}  // namespace simmer
