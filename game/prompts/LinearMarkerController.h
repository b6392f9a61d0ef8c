/*
 * Declares the straight-line marker, whose speed follows from a duration range and a track width
 * instead of being set directly. The base class starts runs and judges their end; this class
 * supplies the movement.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/framework/FloatRange.h"
#include "game/prompts/MarkerController.h"

namespace simmer {

class Image;
class SwipeAreaPrompt;

// Slides along a horizontal track; an accepted swipe in its area stops it.
class LinearMarkerController : public MarkerController {
public:
    static void Describe(TypeBuilder<LinearMarkerController>& type);

    FloatRange durationRange;
    Ref<Image> timer;
    // Only its width is used, as the length of the path.
    Ref<UiRect> parent;
    Ref<SwipeAreaPrompt> swipeArea;

    float Speed() const { return speed; }
    bool Active() const { return active; }

    void Stop() override;
    void ResetMarker() override;

    std::vector<std::string> AuthoredFaults() const;

    void OnCreate() override;
    void Update() override;

private:
    float width = 0;
    // Track units per second, worked out anew on each reset.
    float speed = 0;
    bool active = false;
    Vec2 currentPosition;
};

}  // namespace simmer
