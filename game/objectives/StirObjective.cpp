/*
 * Counts clockwise circles as stirs and succeeds on the exact required number. OnCreate switches
 * the circle detector off and works out stirCountLimit, the count that would fill the meter;
 * InitializeObjective switches the detector on and listens to both directions. OnStir and
 * OnCounterClockwiseStir both ask Stirring first, then the one raises the count, the meter and the
 * picture's opacity, and the other shows a hint. FinalizeObjective takes the listeners away and
 * switches the detector off again.
 */
#include "game/objectives/StirObjective.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/framework/SingletonManager.h"
#include "game/hud/DialogueHintManager.h"
#include "game/hud/ProgressMeter.h"
#include "game/input/CircleGestureDetector.h"
#include "game/kitchen/Draggable.h"
#include "game/kitchen/KitchenUtensil.h"

namespace simmer {

void StirObjective::Describe(TypeBuilder<StirObjective>& type) {
    type.Base<Objective>()
        .Field("requiredStirCount", &StirObjective::requiredStirCount)
        .Field("progressMeter", &StirObjective::progressMeter)
        .Field("waterThickenedImage", &StirObjective::waterThickenedImage)
        .Field("spoon", &StirObjective::spoon)
        .Field("counterClockwiseHint", &StirObjective::counterClockwiseHint)
        .Field("perfectState", &StirObjective::perfectState)
        .Method("OnStir", &StirObjective::OnStir)
        .Faults(&StirObjective::AuthoredFaults, FaultReport::OnCreate);
}

std::vector<std::string> StirObjective::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (requiredStirCount < 1) {
        faults.push_back(Log::Format("The required stir count must be at least 1, not {0}", requiredStirCount));
    }
    if (const ProgressMeter* meter = progressMeter.Get()) {
        if (!meter->HasPerfectBand()) {
            faults.push_back(Log::Format("The progress meter {0} has no perfect band ({1} to {2})", meter->Name(),
                                         meter->perfectMin, meter->perfectMax));
        }
    } else {
        faults.emplace_back("No progress meter");
    }
    if (!spoon) faults.emplace_back("No spoon to stir with");
    if (!GetComponent<CircleGestureDetector>()) faults.emplace_back("No circle gesture detector on the objective");
    return faults;
}

void StirObjective::OnCreate() {
    circleGestureDetector = GetComponent<CircleGestureDetector>();
    // Kept off until InitializeObjective, when the listeners are added.
    if (CircleGestureDetector* detector = circleGestureDetector.Get()) detector->SetEnabled(false);
    if (!waterThickenedImage) Log::Warning("Image not set");
    broken = !AuthoredFaults().empty();  // the engine reports them
    perfectState.HasBeenReached = [this] { return SuccessConditionMet(); };
    ObjectiveStates.push_back(&perfectState);
    // The limit below needs the meter, which is only sure to be there when no fault was found.
    if (broken) return;
    // Puts the required count at the middle of the perfect band: 5 stirs with a middle of 0.625
    // give a limit of 8, so the fifth stir shows 5 / 8 = 0.625.
    stirCountLimit = static_cast<float>(requiredStirCount) / progressMeter->PerfectMid();
    Log::Info("Stir Count Limit: {0}", stirCountLimit);
}

void StirObjective::InitializeObjective() {
    if (CircleGestureDetector* detector = circleGestureDetector.Get()) {
        detector->SetEnabled(true);
        detector->OnClockwiseCircleGesture.AddListener(this, &StirObjective::OnStir);
        detector->OnCounterClockwiseCircleGesture.AddListener(this, &StirObjective::OnCounterClockwiseStir);
    }
    if (ProgressMeter* meter = progressMeter.Get()) {
        if (SceneObject* panel = meter->Owner().Parent()) panel->SetActive(true);
    }
    if (KitchenUtensil* utensil = spoon.Get()) utensil->Owner().SetActive(true);
    // Nothing can be stirred to perfect: the player may move on straight away.
    if (broken) GoToNextObjective(false);
}

bool StirObjective::Stirring() const {
    const KitchenUtensil* utensil = spoon.Get();
    // OnStir uses the meter without a null check and relies on `broken` being ruled out here. The
    // Active test keeps circles outside the objective's time from counting.
    if (!Active() || broken || !utensil || !utensil->InCookware()) return false;
    const auto* draggable = utensil->GetComponent<Draggable>();
    return !draggable || draggable->Grabbed();
}

void StirObjective::OnStir() {
    if (!Stirring()) return;
    ++currentCount;
    Log::Info("{0} - Stir {1}", Name(), currentCount);
    // Past the limit the meter and the picture stay where they are.
    if (currentCount < stirCountLimit) {
        // With a limit of 8, stirs 1 to 7 show 0.125 to 0.875 and the eighth changes nothing on
        // screen. The count itself goes on rising, so extra stirs still spoil the result.
        const float fraction = static_cast<float>(currentCount) / stirCountLimit;
        progressMeter->UpdateProgress(fraction);
        if (Image* image = waterThickenedImage.Get()) image->color.a = fraction;
    }
    // Also when the first stir already fills the meter: the player must be able to stop.
    if (currentCount == 1) GoToNextObjective(false);
}

void StirObjective::OnCounterClockwiseStir() {
    if (!Stirring()) return;
    Log::Info("{0} - Circle the wrong way", Name());
    if (counterClockwiseHint.dialogueText.empty()) return;
    if (auto* hints = SingletonManager::GetInstance<DialogueHintManager>()) hints->Show(counterClockwiseHint);
}

// The match is exact: with 5 required, both 4 and 6 fail. The perfect state uses this test too, so
// it stops holding as soon as one more stir is counted.
bool StirObjective::SuccessConditionMet() { return !broken && currentCount == requiredStirCount; }

void StirObjective::FinalizeObjective() {
    if (ProgressMeter* meter = progressMeter.Get()) {
        if (SceneObject* panel = meter->Owner().Parent()) panel->SetActive(false);
    }
    if (CircleGestureDetector* detector = circleGestureDetector.Get()) {
        // Each removal names the same event and method as its AddListener in InitializeObjective;
        // the pairs must be changed together.
        detector->OnClockwiseCircleGesture.RemoveListener(this, &StirObjective::OnStir);
        detector->OnCounterClockwiseCircleGesture.RemoveListener(this, &StirObjective::OnCounterClockwiseStir);
        detector->SetEnabled(false);
    }
}

}  // namespace simmer
