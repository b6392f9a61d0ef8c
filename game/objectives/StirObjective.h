#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/hud/DialogueHint.h"
#include "game/objectives/Objective.h"

namespace simmer {

class CircleGestureDetector;
class Image;
class KitchenUtensil;
class ProgressMeter;

// Stir a counted number of circles: each clockwise circle drawn while the spoon
// is held in the pot is a stir, and the meter rises with every one. Perfect when
// the player stops at exactly the required count, which the meter shows in the
// middle of its perfect band. A counter-clockwise circle counts nothing; it
// shows `counterClockwiseHint`, so the player learns which way stirs.
class StirObjective : public Objective {
public:
    static void Describe(TypeBuilder<StirObjective>& type);

    int requiredStirCount = 5;
    Ref<ProgressMeter> progressMeter;
    Ref<Image> waterThickenedImage;
    Ref<KitchenUtensil> spoon;
    DialogueHint counterClockwiseHint;
    ObjectiveState perfectState{ObjectiveState::Status::Perfect};

    int CurrentCount() const { return currentCount; }
    float StirCountLimit() const { return stirCountLimit; }

    void OnStir();
    void OnCounterClockwiseStir();

    std::vector<std::string> AuthoredFaults() const;

    void OnCreate() override;

protected:
    bool SuccessConditionMet() override;
    void InitializeObjective() override;
    void FinalizeObjective() override;

private:
    // The spoon is in the pot and, if it can be held, held: a circle then stirs.
    bool Stirring() const;

    Ref<CircleGestureDetector> circleGestureDetector;
    float stirCountLimit = 0;
    int currentCount = 0;
    // Authored so that no count can be perfect: reported once, then the step
    // lets the player move on at once and the objective fails.
    bool broken = false;
};

}  // namespace simmer
