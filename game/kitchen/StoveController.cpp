/*
 * Translates the knob slider's position into a heat setting and announces changes of setting. Code
 * moves the knob with MoveKnobTo, which only sets the slider; the slider's value change is bound
 * to UpdateStoveSetting, which stores and announces the result. HoldKnob and FreeKnob decide
 * whether the player can turn the knob, and Update completes a hold that had to wait for a drag to
 * end.
 */
#include "game/kitchen/StoveController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Slider.h"

namespace simmer {

void StoveController::Describe(TypeBuilder<StoveController>& type) {
    type.Field("maxLow", &StoveController::maxLow)
        .Field("maxMedium", &StoveController::maxMedium)
        .Field("startHeatSetting", &StoveController::startHeatSetting)
        .Field("OnStoveSettingChanged", &StoveController::OnStoveSettingChanged)
        .Method("UpdateStoveSetting", &StoveController::UpdateStoveSetting)
        .Faults(&StoveController::AuthoredFaults);
}

float StoveController::SliderValueOf(HeatSetting setting) {
    switch (setting) {
        case HeatSetting::Low: return lowSettingValue;
        case HeatSetting::Medium: return mediumSettingValue;
        case HeatSetting::High: return highSettingValue;
        default: return 0;
    }
}

// Each set value must fall inside its own band, or MoveKnobTo would land on a different setting
// than asked for. With maxMedium at 0.6, Medium's 0.674 would read as High, so both authored
// limits are rejected together.
bool StoveController::BandsUsable() const {
    return maxLow > 0 && maxLow <= maxMedium && maxMedium < 1 && lowSettingValue <= maxLow &&
           maxLow < mediumSettingValue && mediumSettingValue <= maxMedium && maxMedium < highSettingValue;
}

std::vector<std::string> StoveController::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (maxLow > maxMedium) {
        faults.push_back(Log::Format("maxLow {0} lies above maxMedium {1}; the default bands are used", maxLow, maxMedium));
    } else if (!BandsUsable()) {
        faults.push_back(Log::Format("the bands (maxLow {0}, maxMedium {1}) do not hold the knob's set values {2}, {3}, "
                                     "{4}; the default bands are used",
                                     maxLow, maxMedium, lowSettingValue, mediumSettingValue, highSettingValue));
    }
    // Fetched directly, since the slider reference is filled only in OnCreate.
    const Slider* s = GetComponent<Slider>();
    if (!s) {
        faults.emplace_back("No Slider on the knob");
        return faults;
    }
    if (s->minValue != 0 || s->maxValue != 1) {
        faults.push_back(Log::Format("the knob's slider runs from {0} to {1}, not 0 to 1", s->minValue, s->maxValue));
    }
    // Ordering the ends lets the range check work for a slider whose minimum is above its maximum.
    const float lo = std::fmin(s->minValue, s->maxValue);
    const float hi = std::fmax(s->minValue, s->maxValue);
    if (s->Value() < lo || s->Value() > hi) {
        faults.push_back(Log::Format("the knob's value {0} lies outside its range {1} to {2}; it is put back to Off",
                                     s->Value(), s->minValue, s->maxValue));
    } else if (s->Value() != s->minValue) {
        faults.push_back(Log::Format("the knob starts at {0}, not at Off; it is put back to Off", s->Value()));
    }
    return faults;
}

void StoveController::OnCreate() { slider = GetComponent<Slider>(); }

void StoveController::Start() {
    // The stove starts Off: a knob authored elsewhere is brought there, so the two never disagree.
    if (Slider* s = slider.Get(); s && s->Value() != s->minValue) s->SetValue(s->minValue);
    // Comes after the reset to Off, so the knob ends on the starting setting.
    if (startHeatSetting != HeatSetting::Off) MoveKnobTo(startHeatSetting);
}

float StoveController::ShareOf(float sliderValue) const {
    const Slider* s = slider.Get();
    // With no slider, or a range of zero width that would mean dividing by zero, the value is
    // taken as a share already.
    if (!s || s->maxValue == s->minValue || (s->minValue == 0 && s->maxValue == 1)) return sliderValue;
    // On a slider from 0 to 10, a value of 6.74 becomes 0.674, which the default bands read as
    // Medium.
    return (sliderValue - s->minValue) / (s->maxValue - s->minValue);
}

HeatSetting StoveController::SettingOf(float sliderValue) const {
    const bool usable = BandsUsable();
    const float low = usable ? maxLow : kDefaultMaxLow;
    const float medium = usable ? maxMedium : kDefaultMaxMedium;
    const float v = ShareOf(sliderValue);
    // Each band's upper bound belongs to it.
    if (v <= 0) return HeatSetting::Off;
    if (v <= low) return HeatSetting::Low;
    if (v <= medium) return HeatSetting::Medium;
    return HeatSetting::High;
}

void StoveController::UpdateStoveSetting(float sliderValue) {
    const HeatSetting old = CurrentHeatSetting;
    CurrentHeatSetting = SettingOf(sliderValue);
    // Moving within a band, such as from 0.1 to 0.2 with the default limits, stays Low and raises
    // nothing.
    if (CurrentHeatSetting != old) OnStoveSettingChanged.Invoke(CurrentHeatSetting);
}

void StoveController::FreeKnob() {
    holdWhenLetGo = false;
    if (Slider* s = slider.Get()) s->interactable = true;
}

void StoveController::HoldKnob() {
    Slider* s = slider.Get();
    if (!s) return;
    // If the knob is being pressed, it stays interactable for now and Update locks it after
    // release.
    holdWhenLetGo = s->IsPressed();
    if (!holdWhenLetGo) s->interactable = false;
}

void StoveController::Update() {
    Slider* s = slider.Get();
    // A missing slider also ends the wait, so the flag does not stay set.
    if (!holdWhenLetGo || (s && s->IsPressed())) return;
    holdWhenLetGo = false;
    if (s) s->interactable = false;
}

void StoveController::MoveKnobTo(HeatSetting setting) {
    Slider* s = slider.Get();
    if (!s) return;
    if (holdWhenLetGo) {
        holdWhenLetGo = false;
        s->interactable = false;
    }
    // The inverse of ShareOf: Medium on a slider from 0 to 10 gives 0 + 0.674 * 10 = 6.74.
    s->SetValue(s->minValue + SliderValueOf(setting) * (s->maxValue - s->minValue));
}

}  // namespace simmer
