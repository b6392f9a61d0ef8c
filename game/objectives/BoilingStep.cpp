/*
 * Drives the pressure and prompt loop from a timer, a prompt count and calls bound by name.
 * StartPressure draws a delay, Update fills the gauge until that delay has passed, and SpawnPrompt
 * then opens a random zone and counts the prompt. ReleasePressure empties the gauge, and EndCheck
 * either ends the step or schedules another prompt after a failed one. Nothing here calls
 * StartPressure, so each new build-up needs a call from outside.
 */
#include "game/objectives/BoilingStep.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/prompts/SpawnZone.h"

namespace simmer {

void BoilingStep::Describe(TypeBuilder<BoilingStep>& type) {
    type.Field("pressureEventDelayRange", &BoilingStep::pressureEventDelayRange)
        .Field("maxPrompts", &BoilingStep::maxPrompts)
        .Field("spawnZonesContainer", &BoilingStep::spawnZonesContainer)
        .Field("sfx", &BoilingStep::sfx)
        .Field("clips", &BoilingStep::clips)
        .Field("pressureGauge", &BoilingStep::pressureGauge)
        .Field("OnWaterBoiling", &BoilingStep::OnWaterBoiling)
        .Field("OnWaterNotBoiling", &BoilingStep::OnWaterNotBoiling)
        .Field("OnPressureStart", &BoilingStep::OnPressureStart)
        .Field("OnPressureHasMounted", &BoilingStep::OnPressureHasMounted)
        .Field("OnPressureReleased", &BoilingStep::OnPressureReleased)
        .Field("OnEnd", &BoilingStep::OnEnd)
        .Method("BoilWater", &BoilingStep::BoilWater)
        .Method("StartPressure", &BoilingStep::StartPressure)
        .Method("ReleasePressure", &BoilingStep::ReleasePressure)
        .Method("SpawnPrompt", &BoilingStep::SpawnPrompt)
        .Method("EndCheck", &BoilingStep::EndCheck)
        .Method("PlaySFX", &BoilingStep::PlaySFX)
        .Faults(&BoilingStep::AuthoredFaults, FaultReport::OnCreate);
}

std::vector<std::string> BoilingStep::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (maxPrompts <= 0) faults.emplace_back("No prompts to play (maxPrompts)");
    if (!spawnZonesContainer) faults.emplace_back("No spawn zones container");
    // Equal ends are accepted: 2 to 2 gives a fixed delay, while 3 to 2 or a negative minimum is
    // reported.
    if (pressureEventDelayRange.Max < pressureEventDelayRange.Min || pressureEventDelayRange.Min < 0) {
        faults.emplace_back("The pressure delay range is empty or negative");
    }
    return faults;
}

void BoilingStep::OnCreate() {
    if (SceneObject* container = spawnZonesContainer.Get()) {
        for (SpawnZone* zone : container->GetComponentsInChildren<SpawnZone>(true)) spawnZones.emplace_back(zone);
    }
    // A missing container is left to AuthoredFaults; this reports only a container that holds no
    // zones.
    if (spawnZonesContainer && spawnZones.empty()) Log::Error("{0}: No spawn zones under the container", Name());
}

void BoilingStep::BoilWater(HeatSetting heatSetting) {
    // Boiling is latched: after the first High, later settings are ignored, even a lower one.
    // Until then, each other setting raises OnWaterNotBoiling.
    if (boilingWater) return;
    if (heatSetting != HeatSetting::High) {
        OnWaterNotBoiling.Invoke();
        return;
    }
    boilingWater = true;
    OnWaterBoiling.Invoke();
}

void BoilingStep::StartPressure() {
    if (MaxPromptReached()) return;
    PlaySFX(1);
    startPressureAccumulation = true;
    pressureEventDelay = pressureEventDelayRange.RandomInRange();
    Log::Info("Prompt Delay: {0}", pressureEventDelay);
    // Timer and delay are renewed together, so a call during a build-up starts it over with a
    // fresh delay.
    pressureTimer = 0;
    OnPressureStart.Invoke();
}

void BoilingStep::Update() {
    if (MaxPromptReached()) {
        startPressureAccumulation = false;
    } else if (startPressureAccumulation) {
        pressureTimer += Time::DeltaTime();
        if (Image* gauge = pressureGauge.Get()) {
            // The check avoids dividing by a zero delay, which counts as full at once. With a
            // delay of 3 seconds, a timer of 1.5 gives a fill of 0.5, and the clamp holds it at 1
            // when a frame overshoots.
            gauge->fill = pressureEventDelay > 0 ? std::clamp(pressureTimer / pressureEventDelay, 0.0f, 1.0f) : 1;
        }
        if (PressureHasMounted(pressureTimer, pressureEventDelay)) {
            OnPressureHasMounted.Invoke();
            SpawnPrompt();
        }
    }
}

void BoilingStep::SpawnPrompt() {
    if (MaxPromptReached()) return;
    if (spawnZones.empty()) {
        // Nothing can ever be answered: end the step rather than wait for ever.
        Log::Error("{0}: No spawn zone to spawn a prompt in; the step ends", Name());
        startPressureAccumulation = false;
        // Raising the count to the maximum makes MaxPromptReached true, so StartPressure,
        // SpawnPrompt and ReleasePressure do nothing from here on.
        promptCount = maxPrompts;
        if (!ended) {
            ended = true;
            OnEnd.Invoke();
        }
        return;
    }
    const int pick = Random::Range(0, static_cast<int>(spawnZones.size()));
    if (SpawnZone* zone = spawnZones[static_cast<std::size_t>(pick)].Get()) zone->Spawn();
    // Stops the build-up; otherwise the next Update would still find the timer past the delay and
    // spawn again.
    startPressureAccumulation = false;
    ++promptCount;
}

void BoilingStep::ReleasePressure() {
    // The last prompt is counted when it spawns, so releasing it returns here without sound or
    // event, and EndCheck empties the gauge instead.
    if (MaxPromptReached()) return;
    PlaySFX(2);
    if (Image* gauge = pressureGauge.Get()) gauge->fill = 0;
    OnPressureReleased.Invoke();
}

void BoilingStep::EndCheck(bool successful) {
    if (MaxPromptReached()) {
        ended = true;
        if (Image* gauge = pressureGauge.Get()) gauge->fill = 0;
        OnEnd.Invoke();
        return;
    }
    // A failed prompt is followed by another after a random delay, without a new build-up. The
    // missed one still counts towards maxPrompts.
    if (!successful) CallLater(pressureEventDelayRange.RandomInRange(), &BoilingStep::SpawnPrompt);
}

void BoilingStep::PlaySFX(int index) {
    // Fewer clips than indexes 1 and 2 play nothing rather than read past the list.
    if (index < 0 || static_cast<std::size_t>(index) >= clips.size() || !sfx) return;
    sfx->clip = clips[static_cast<std::size_t>(index)];
    sfx->Play();
}

}  // namespace simmer
