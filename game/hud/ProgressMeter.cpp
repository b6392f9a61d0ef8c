/*
 * Turns a progress fraction into the height of an indicator on a gauge. Creation measures the
 * length of the bands and the indicator's resting height, and later placements build on those two
 * numbers. Progress updates first check whether the indicator is at the top, then share the
 * placing code with direct calls, which skip that check.
 */
#include "game/hud/ProgressMeter.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/hud/ProgressMeterSection.h"

namespace simmer {

void ProgressMeter::Describe(TypeBuilder<ProgressMeter>& type) {
    type.Field("perfectMin", &ProgressMeter::perfectMin)
        .Field("perfectMax", &ProgressMeter::perfectMax)
        .Field("progressIndicator", &ProgressMeter::progressIndicator)
        .Field("progressMeterSections", &ProgressMeter::progressMeterSections)
        .Method("UpdateProgress", &ProgressMeter::UpdateProgress);
}

void ProgressMeter::OnCreate() {
    UiRect* bands = progressMeterSections.Get();
    UiRect* indicator = progressIndicator.Get();
    if (!bands || !indicator) {
        Log::Error("{0}: The progress meter needs its indicator and its sections", Name());
        return;
    }
    progressMeterImage = bands->GetComponent<Image>();
    for (ProgressMeterSection* section : bands->GetComponentsInChildren<ProgressMeterSection>(true)) {
        sections.emplace_back(section);
    }
    meterLength = bands->GetTransform().LaidOutRect().height;
    // The indicator's local position is its anchored one.
    indicatorStart = indicator->GetTransform().LocalPosition().y;
}

void ProgressMeter::UpdateProgress(float value) {
    const UiRect* indicator = progressIndicator.Get();
    if (!indicator) return;
    // The top is judged from where the indicator stands, not from a flag, so a ShowValue with a
    // lower value lets progress move it again.
    if (indicator->GetTransform().LocalPosition().y >= indicatorStart + meterLength) return;
    ShowValue(value);
}

void ProgressMeter::ShowValue(float value) {
    UiRect* indicator = progressIndicator.Get();
    if (!indicator) return;
    Transform& transform = indicator->GetTransform();
    // With a start of -200 and a length of 400, 0.5 gives -200 + 200 = 0 and 1 gives 200.
    transform.SetLocalPosition({transform.LocalPosition().x, indicatorStart + meterLength * value});
}

Image* ProgressMeter::ProgressMeterImage() const { return progressMeterImage.Get(); }

}  // namespace simmer
