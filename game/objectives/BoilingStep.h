#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/framework/FloatRange.h"
#include "game/kitchen/HeatSetting.h"

namespace simmer {

class AudioClip;
class AudioSource;
class Image;
class SpawnZone;

// A step run as a loop of prompts: once the water boils on high, pressure
// builds for a random time, a prompt appears, answering it releases the
// pressure; after maxPrompts prompts the step ends.
class BoilingStep : public Component {
public:
    static void Describe(TypeBuilder<BoilingStep>& type);

    FloatRange pressureEventDelayRange;
    int maxPrompts = 0;
    Ref<SceneObject> spawnZonesContainer;
    Ref<AudioSource> sfx;
    std::vector<AudioClip*> clips;  // 1: pressure building, 2: pressure released
    // Fills as the pressure builds, so the pot shows it; empty once released.
    Ref<Image> pressureGauge;

    Event<> OnWaterBoiling;
    Event<> OnWaterNotBoiling;
    Event<> OnPressureStart;
    Event<> OnPressureHasMounted;
    Event<> OnPressureReleased;
    Event<> OnEnd;

    void BoilWater(HeatSetting heatSetting);
    void StartPressure();
    void ReleasePressure();
    void SpawnPrompt();
    void EndCheck(bool successful);
    bool MaxPromptReached() const { return promptCount >= maxPrompts; }
    static bool PressureHasMounted(float timer, float delay) { return timer >= delay; }
    void PlaySFX(int index);

    int PromptCount() const { return promptCount; }
    float PressureEventDelay() const { return pressureEventDelay; }
    bool BoilingWater() const { return boilingWater; }

    std::vector<std::string> AuthoredFaults() const;

    void OnCreate() override;
    void Update() override;

private:
    std::vector<Ref<SpawnZone>> spawnZones;
    bool boilingWater = false;
    bool startPressureAccumulation = false;
    float pressureEventDelay = 0;
    float pressureTimer = 0;
    int promptCount = 0;
    bool ended = false;
};

}  // namespace simmer
