#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/objectives/Objective.h"

namespace simmer {

class Animator;
class AudioSource;

// Shake the seasoning in: every sideways shake of the phone plays one shake of the
// shaker on its panel. Perfect when the player stops after exactly `requiredAmount`
// shakes; the first shake tried after `maxAmount` ends the objective by itself.
class ShakeObjective : public Objective {
public:
    static void Describe(TypeBuilder<ShakeObjective>& type);

    Ref<Animator> shaker;  // its triggers "Shake" and "Reset", its state "Shake"
    int requiredAmount = 1;
    int maxAmount = 5;
    ObjectiveState perfectState{ObjectiveState::Status::Perfect};
    ObjectiveState underState{ObjectiveState::Status::Under};
    ObjectiveState overState{ObjectiveState::Status::Over};

    // The last accelerometer reading.
    Vec3 Tilt;

    int Count() const { return count; }
    bool CanUseShaker() const { return canUseShaker; }

    bool CheckShake();
    bool UsedShaker() { return CheckShake(); }
    Routine ShakeContainer();

    std::vector<std::string> AuthoredFaults() const;

    void OnCreate() override;

protected:
    bool SuccessConditionMet() override;
    void RunObjective() override;
    void InitializeObjective() override;
    void FinalizeObjective() override;

private:
    Ref<AudioSource> audioSource;
    int count = 0;
    bool canUseShaker = true;
    bool isPullingRight = false;
    bool reportedStuckShaker = false;
};

}  // namespace simmer
