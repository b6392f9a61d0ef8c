/*
 * Judges a single shake by the moment it comes. While canUseShaker is set, RunObjective swings
 * meterPercentage along a sine wave and shows it on the progress meter. A sensed shake copies that
 * value to endPercentage and starts ShakeContainer, which ends the objective first and plays the
 * motion afterwards. The states and SuccessConditionMet read endPercentage, so it must be set
 * before the routine starts.
 */
#include "game/objectives/ShakeObjective2.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleEffect.h"
#include "game/hud/ProgressMeter.h"
#include "game/input/ShakeSensing.h"
#include "game/kitchen/InPosition.h"
#include "game/objectives/ShakerMotion.h"

namespace simmer {

namespace {
// Degrees to radians as a 32-bit float, as the meter's swing is written.
constexpr float kDegrees = 3.14159265358979f / 180;
}  // namespace

void ShakeObjective2::Describe(TypeBuilder<ShakeObjective2>& type) {
    type.Base<Objective>()
        .Field("shaker", &ShakeObjective2::shaker)
        .Field("psShaker", &ShakeObjective2::psShaker)
        .Field("progressMeter", &ShakeObjective2::progressMeter)
        .Field("minPercentNeeded", &ShakeObjective2::minPercentNeeded)
        .Field("maxPercentNeeded", &ShakeObjective2::maxPercentNeeded)
        .Field("speed", &ShakeObjective2::speed)
        .Field("perfectState", &ShakeObjective2::perfectState)
        .Field("underState", &ShakeObjective2::underState)
        .Field("overState", &ShakeObjective2::overState)
        .Method("SetBurst", &ShakeObjective2::SetBurst)
        .Faults(&ShakeObjective2::AuthoredFaults, FaultReport::OnCreate);
}

std::vector<std::string> ShakeObjective2::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (!shaker) faults.emplace_back("No shaker to shake");
    // Both ends are outside the band, and the meter only swings from 0 to 1.
    if (!(minPercentNeeded < maxPercentNeeded && maxPercentNeeded > 0 && minPercentNeeded < 1)) {
        // The condition is a negated whole, so a NaN at either end is reported too. A band from 1
        // to 1.2 is reported because the meter cannot rise above 1.
        faults.push_back(Log::Format("The meter's band from {0} to {1} is empty: no shake can be perfect",
                                     minPercentNeeded, maxPercentNeeded));
    }
    // At speed 0 the sine stays at 0 and the meter rests at 0.5.
    if (speed == 0) faults.emplace_back("The meter does not swing at speed 0");
    return faults;
}

void ShakeObjective2::OnCreate() {
    audioSource = GetComponent<AudioSource>();
    perfectState.HasBeenReached = [this] { return InBand(); };
    // 0 is the value before any shake, so it is kept out of under; otherwise the state would hold
    // from the start.
    underState.HasBeenReached = [this] { return endPercentage < minPercentNeeded && endPercentage != 0; };
    overState.HasBeenReached = [this] { return endPercentage > maxPercentNeeded; };
    ObjectiveStates.push_back(&perfectState);
    ObjectiveStates.push_back(&underState);
    ObjectiveStates.push_back(&overState);
}

// With the default band, 0.4 is perfect while 0.3 and 0.5 are not.
bool ShakeObjective2::InBand() const { return minPercentNeeded < endPercentage && endPercentage < maxPercentNeeded; }

void ShakeObjective2::InitializeObjective() {
    if (Animator* a = shaker.Get()) {
        if (SceneObject* panel = a->Owner().Parent()) panel->SetActive(true);
    }
    GoToNextObjective(false);
}

bool ShakeObjective2::CheckShake() {
    Tilt = Input::Acceleration();
    return ShakeSensing::Shaken(Tilt, isPullingRight);
}

void ShakeObjective2::RunObjective() {
    // Leaving here also stops elapsedTime, which keeps the meter frozen while the shake plays.
    if (!canUseShaker) return;
    if (UsedShaker()) {
        canUseShaker = false;
        // Takes the value from the last frame, the one the player saw when shaking, before the
        // meter moves again.
        endPercentage = meterPercentage;
        StartRoutine(ShakeContainer());
        return;
    }
    elapsedTime += Time::DeltaTime();
    // Maps the sine from -1..1 to 0..1, with speed in degrees per second. At speed 90 a full swing
    // takes 4 seconds: 0.5 at the start, 1 after one second, 0 after three.
    meterPercentage = (std::sin(speed * (elapsedTime - 180) * kDegrees) + 1) * 0.5f;
    if (ProgressMeter* meter = progressMeter.Get()) meter->ShowValue(meterPercentage);
}

void ShakeObjective2::Burst() {
    // The amount is 0 until SetBurst gives another.
    if (ParticleEffect* effect = psShaker.Get()) effect->Emit(burstAmount);
}

Routine ShakeObjective2::ShakeContainer() {
    // Judged on the frozen meter at once; the shake itself plays out after the end.
    GoToNextObjective(true);
    InPosition* inPosition = nullptr;
    if (Animator* a = shaker.Get()) inPosition = a->GetComponent<InPosition>();
    // The raw pointer must not be used after the wait below, as the component may be gone by then;
    // this Ref is asked again instead.
    Ref<InPosition> arrived = inPosition;
    // Added before PlayShake fires its trigger, so an arrival early in the motion is not missed,
    // and removed after it, so a later shake would not burst twice.
    if (inPosition) inPosition->OnDestinationReached.AddListener(this, &ShakeObjective2::Burst);
    co_await ShakerMotion::PlayShake(shaker.Get(), *this, reportedStuckShaker);
    if (InPosition* p = arrived.Get()) p->OnDestinationReached.RemoveListener(this, &ShakeObjective2::Burst);
    if (AudioSource* source = audioSource.Get()) source->Play();
    ++count;
    Log::Info("Used shaker: {0}x.", count);
    canUseShaker = true;
}

// May run while ShakeContainer is still waiting, since the routine ends the objective before
// playing the shake.
void ShakeObjective2::FinalizeObjective() { ShakerMotion::SlideOutPanel(shaker.Get()); }

bool ShakeObjective2::SuccessConditionMet() { return InBand(); }

}  // namespace simmer
