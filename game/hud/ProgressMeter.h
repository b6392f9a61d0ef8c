#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/hud/ProgressMeterState.h"

namespace simmer {

class Image;
class ProgressMeterSection;
class UiRect;

// A vertical gauge of coloured bands with an indicator that rises with progress.
// Once progress has taken the indicator to the top it stays there; a value that swings
// (a meter to stop at the right moment) is shown as it is.
class ProgressMeter : public Component {
public:
    static void Describe(TypeBuilder<ProgressMeter>& type);

    float perfectMin = 0.635f;
    float perfectMax = 0.874f;
    Ref<UiRect> progressIndicator;
    Ref<UiRect> progressMeterSections;

    float PerfectMid() const { return (perfectMin + perfectMax) / 2; }
    // Whether the perfect band is a stretch of the meter at all.
    bool HasPerfectBand() const { return 0 <= perfectMin && perfectMin < perfectMax && perfectMax <= 1; }
    Image* ProgressMeterImage() const;
    ProgressMeterState CurrentState() const { return currentState; }
    void SetCurrentState(ProgressMeterState state) { currentState = state; }
    const std::vector<Ref<ProgressMeterSection>>& Sections() const { return sections; }

    // Places the indicator at `value` of the meter's length (not clamped), unless progress
    // has already taken it to the top.
    void UpdateProgress(float value);
    // Places the indicator at `value` of the meter's length, wherever it was.
    void ShowValue(float value);

    void OnCreate() override;

private:
    Ref<Image> progressMeterImage;
    std::vector<Ref<ProgressMeterSection>> sections;
    ProgressMeterState currentState = ProgressMeterState::Awful;
    float meterLength = 0;
    float indicatorStart = 0;
};

}  // namespace simmer
