#pragma once

#include "engine/core/Ref.h"
#include "game/hud/DialogueHint.h"
#include "game/objectives/Objective.h"

namespace simmer {

class MicrophoneManager;

// Blow on something hot (a spoonful of soup, a flame) until it has had enough: the
// microphone has heard `requiredBlowDuration` seconds of blowing, then the step moves on by
// itself. The player may move on at any time, and then the objective fails.
class BlowObjective : public Objective {
public:
    static void Describe(TypeBuilder<BlowObjective>& type);

    Ref<MicrophoneManager> microphone;
    float requiredBlowDuration = 1.5f;
    DialogueHint dialogueHint;
    ObjectiveState perfectState{ObjectiveState::Status::Perfect};

    float BlownDuration() const { return blownDuration; }

    void OnCreate() override;

protected:
    bool SuccessConditionMet() override;
    void InitializeObjective() override;
    void RunObjective() override;

private:
    float blownDuration = 0;
    bool cooled = false;
};

}  // namespace simmer
