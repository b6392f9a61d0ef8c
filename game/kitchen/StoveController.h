#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kitchen/HeatSetting.h"
#include "game/kitchen/OnStoveSettingChanged.h"

namespace simmer {

class Slider;

// The stove knob: the slider's position falls into one of four heat bands,
// and only a move into another band is announced.
class StoveController : public Component {
public:
    static void Describe(TypeBuilder<StoveController>& type);

    // Where code puts the knob for each setting (Off is 0); inside the default bands.
    static constexpr float lowSettingValue = 0.18f;
    static constexpr float mediumSettingValue = 0.674f;
    static constexpr float highSettingValue = 0.985f;
    static constexpr float kDefaultMaxLow = 0.3f;
    static constexpr float kDefaultMaxMedium = 0.7f;

    // Highest slider values that still count as Low and as Medium.
    float maxLow = kDefaultMaxLow;
    float maxMedium = kDefaultMaxMedium;

    // Where the knob stands as the step starts: Off, unless the step goes on from
    // one that left the heat on (the setting is announced as a turn of the knob is).
    HeatSetting startHeatSetting = HeatSetting::Off;

    simmer::OnStoveSettingChanged OnStoveSettingChanged;
    // Assigning it directly raises nothing.
    HeatSetting CurrentHeatSetting = HeatSetting::Off;

    // The slider value (0 to 1) that code sets to put the knob on a setting.
    static float SliderValueOf(HeatSetting setting);

    // Bound to the knob slider's value change.
    void UpdateStoveSetting(float sliderValue);
    // The setting a slider value falls in.
    HeatSetting SettingOf(float sliderValue) const;
    // Moves the knob as a player would; the setting follows through the slider's binding.
    // A hold waiting for the finger to let go takes effect first.
    void MoveKnobTo(HeatSetting setting);
    // The knob answers the player's finger again.
    void FreeKnob();
    // The knob stops answering the player's finger. A drag under way goes on
    // until it is let go, so the knob rests where the finger stopped rather
    // than where it was when an objective happened to end.
    void HoldKnob();

    std::vector<std::string> AuthoredFaults() const;

    void OnCreate() override;
    void Start() override;
    void Update() override;

private:
    // The authored bands, or the default ones when the authored ones cannot hold the settings.
    bool BandsUsable() const;
    // A slider value as a share of the slider's range.
    float ShareOf(float sliderValue) const;

    Ref<Slider> slider;
    bool holdWhenLetGo = false;
};

}  // namespace simmer
