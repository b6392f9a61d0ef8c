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
class ParticleEffect;
class ProgressMeter;

// Shake once at the right moment: a meter swings between 0 and 1, and the one
// shake freezes it. Perfect when the frozen value lies strictly inside the band
// from `minPercentNeeded` to `maxPercentNeeded`; the shake ends the objective.
class ShakeObjective2 : public Objective {
public:
    static void Describe(TypeBuilder<ShakeObjective2>& type);

    Ref<Animator> shaker;  // its triggers "Shake" and "Reset", its state "Shake"
    Ref<ParticleEffect> psShaker;
    // Shows the swinging value when set.
    Ref<ProgressMeter> progressMeter;
    float minPercentNeeded = 0.3f;
    float maxPercentNeeded = 0.5f;
    float speed = 1;
    ObjectiveState perfectState{ObjectiveState::Status::Perfect};
    ObjectiveState underState{ObjectiveState::Status::Under};
    ObjectiveState overState{ObjectiveState::Status::Over};

    // The last accelerometer reading.
    Vec3 Tilt;

    float CurrentMeterPercentage() const { return meterPercentage; }
    float EndPercentage() const { return endPercentage; }
    int Count() const { return count; }

    void SetBurst(int amount) { burstAmount = amount; }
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
    bool InBand() const;
    void Burst();

    Ref<AudioSource> audioSource;
    int count = 0;
    bool canUseShaker = true;
    bool isPullingRight = false;
    float meterPercentage = 0;
    float elapsedTime = 0;
    float endPercentage = 0;
    int burstAmount = 0;
    bool reportedStuckShaker = false;
};

}  // namespace simmer
