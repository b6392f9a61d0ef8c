#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/hud/DialogueHint.h"
#include "game/objectives/Objective.h"

namespace simmer {

class WaterScum;

// Wait while the scum rises on the boiling broth: perfect once every piece has shown; the
// player may move on once two have.
class WaitForScumObjective : public Objective {
public:
    static void Describe(TypeBuilder<WaitForScumObjective>& type);

    Ref<WaterScum> waterScum;
    DialogueHint dialogueHint;
    ObjectiveState perfectState{ObjectiveState::Status::Perfect};
    ObjectiveState underState{ObjectiveState::Status::Under};

    void OnCreate() override;

protected:
    bool SuccessConditionMet() override;
    void InitializeObjective() override;
    void FinalizeObjective() override;

private:
    void TwoPiecesShown(ObjectiveState* state);

    RoutineHandle displayRoutine;
};

}  // namespace simmer
