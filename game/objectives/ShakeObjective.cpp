/*
 * Counts shakes of the phone against a required number. Each frame RunObjective samples the
 * accelerometer through CheckShake; a sensed shake clears canUseShaker and starts ShakeContainer,
 * which plays the motion, raises count and sets the flag again. The result rests on count alone,
 * compared with requiredAmount.
 */
#include "game/objectives/ShakeObjective.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "game/input/ShakeSensing.h"
#include "game/objectives/ShakerMotion.h"

namespace simmer {

void ShakeObjective::Describe(TypeBuilder<ShakeObjective>& type) {
    type.Base<Objective>()
        .Field("shaker", &ShakeObjective::shaker)
        .Field("requiredAmount", &ShakeObjective::requiredAmount)
        .Field("maxAmount", &ShakeObjective::maxAmount)
        .Field("perfectState", &ShakeObjective::perfectState)
        .Field("underState", &ShakeObjective::underState)
        .Field("overState", &ShakeObjective::overState)
        .Faults(&ShakeObjective::AuthoredFaults, FaultReport::OnCreate);
}

std::vector<std::string> ShakeObjective::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (!shaker) faults.emplace_back("No shaker to shake");
    // With 0 required, perfect would hold before the first shake, since count starts at 0.
    if (requiredAmount < 1) faults.push_back(Log::Format("The required amount {0} is no shake at all", requiredAmount));
    if (maxAmount < requiredAmount) {
        // With 3 required and at most 2, the third shake would end the objective at a count of 2,
        // so perfect could not be reached.
        faults.push_back(Log::Format("The most shakes, {0}, is below the {1} required", maxAmount, requiredAmount));
    }
    return faults;
}

void ShakeObjective::OnCreate() {
    audioSource = GetComponent<AudioSource>();
    // With 3 required, counts 1 and 2 are under, 3 is perfect and 4 is over; at 0 none of the
    // states holds.
    perfectState.HasBeenReached = [this] { return count == requiredAmount; };
    underState.HasBeenReached = [this] { return count > 0 && count < requiredAmount; };
    overState.HasBeenReached = [this] { return count > requiredAmount; };
    ObjectiveStates.push_back(&perfectState);
    ObjectiveStates.push_back(&underState);
    ObjectiveStates.push_back(&overState);
}

void ShakeObjective::InitializeObjective() {
    if (Animator* a = shaker.Get()) {
        if (SceneObject* panel = a->Owner().Parent()) panel->SetActive(true);
    }
    GoToNextObjective(false);
}

bool ShakeObjective::CheckShake() {
    Tilt = Input::Acceleration();
    return ShakeSensing::Shaken(Tilt, isPullingRight);
}

void ShakeObjective::RunObjective() {
    // No shake is sensed while one is playing.
    if (canUseShaker && UsedShaker()) {
        canUseShaker = false;
        StartRoutine(ShakeContainer());
    }
}

Routine ShakeObjective::ShakeContainer() {
    // At the default 5 the sixth shake lands here. It is neither played nor counted, and
    // canUseShaker stays false, so no further shake is sensed.
    if (count >= maxAmount) {
        GoToNextObjective(true);
        co_return;
    }
    co_await ShakerMotion::PlayShake(shaker.Get(), *this, reportedStuckShaker);
    if (AudioSource* source = audioSource.Get()) source->Play();
    ++count;
    Log::Info("Used shaker: {0}x.", count);
    canUseShaker = true;
}

void ShakeObjective::FinalizeObjective() { ShakerMotion::SlideOutPanel(shaker.Get()); }

bool ShakeObjective::SuccessConditionMet() { return count == requiredAmount; }

}  // namespace simmer
