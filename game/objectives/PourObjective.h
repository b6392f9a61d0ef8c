#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/hud/DialogueHint.h"
#include "game/objectives/Objective.h"

namespace simmer {

class Animator;
class AudioSource;
class Transform;
class WaterStateController;

// Pour water from a bowl into the pot by tilting the phone to the left: one level for every
// `requiredPourDuration` seconds of pouring. The fifth level is perfect, stopping earlier is
// under, going on to the sixth is over; whatever the player did, the pot ends at the fifth.
class PourObjective : public Objective {
public:
    static void Describe(TypeBuilder<PourObjective>& type);

    Ref<Animator> waterBowl;
    Ref<Animator> waterBowlFlow;
    Ref<WaterStateController> water;
    float requiredPourDuration = 2;
    float requiredPouringAngle = -0.3f;
    DialogueHint dialogueHint;
    ObjectiveState perfectState{ObjectiveState::Status::Perfect};
    ObjectiveState underState{ObjectiveState::Status::Under};
    ObjectiveState overState{ObjectiveState::Status::Over};

    int CurrentWaterState() const { return currentWaterState; }
    float CurrentPourDuration() const { return currentPourDuration; }

    bool IsPouring();
    void SwitchToPerfectState();

    void OnCreate() override;

protected:
    bool SuccessConditionMet() override;
    void InitializeObjective() override;
    void RunObjective() override;
    void FinalizeObjective() override;
    void PostFinalizeObjective() override;

private:
    void ShowStream(bool shown);
    void ResetBowl();

    Ref<AudioSource> waterAudioSource;
    float currentPourDuration = 0;
    Ref<SceneObject> waterBowlTransform;
    float defaultWaterBowlRotation = 0;
    int currentWaterState = 9;
    Vec3 Tilt;
};

}  // namespace simmer
