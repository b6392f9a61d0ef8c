#pragma once

#include "game/kitchen/HeatSetting.h"
#include "game/objectives/Task.h"

namespace simmer {

// Set the stove to the required heat in time. The stove's setting reaches it
// through an authored binding (the knob's OnStoveSettingChanged to
// SetCurrentSetting); judged by the setting last handed over.
class AdjustHeatTask : public Task {
public:
    static void Describe(TypeBuilder<AdjustHeatTask>& type);

    HeatSetting requiredHeatSetting = HeatSetting::Off;

    HeatSetting CurrentSetting() const { return currentSetting; }
    void SetCurrentSetting(HeatSetting setting) { currentSetting = setting; }

protected:
    bool SuccessConditionMet() override { return currentSetting == requiredHeatSetting; }

private:
    HeatSetting currentSetting = HeatSetting::Off;
};

}  // namespace simmer
