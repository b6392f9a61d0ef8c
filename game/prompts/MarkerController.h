#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/prompts/MarkerEvent.h"

namespace simmer {

class UiRect;
struct FloatRange;

// The moving hand of a timer-based prompt: each enable starts a run of a random
// duration from the start of its path to the end; a stop announces itself.
class MarkerController : public Component {
public:
    static void Describe(TypeBuilder<MarkerController>& type);

    MarkerEvent OnMarkerStop;

    float Duration() const { return duration; }
    float CurrentNormalizedPosition() const { return currentNormalizedPosition; }

    // Raises OnMarkerStop every time, also when already stopped.
    virtual void Stop() = 0;
    virtual void ResetMarker() = 0;

    void Start() override;
    void OnEnable() override;

protected:
    // Whole seconds from one second up, so a run lasts as long as it reads.
    void ChooseDuration(const FloatRange& range);
    // An empty or negative range is reported once and gives one second.
    static bool UsableRange(const FloatRange& range);
    // At the end of the path, counting float rounding short of it as there.
    bool AtEnd();

    Ref<UiRect> marker;
    float duration = 0;
    float currentNormalizedPosition = 0;
};

}  // namespace simmer
