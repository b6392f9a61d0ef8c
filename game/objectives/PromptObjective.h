#pragma once

#include "engine/core/Ref.h"
#include "game/objectives/Objective.h"

namespace simmer {

class InputListener;

// One prompt of a step run as a loop of prompts: it ends with the next prompt
// outcome the scene's InputListener reports, successful when that prompt was.
// A step of such objectives is rated by the share of prompts answered.
class PromptObjective : public Objective {
public:
    static void Describe(TypeBuilder<PromptObjective>& type);

    // Seconds from the answer to the move on, so the answer's word and sound
    // come before the next line, or the result screen after the last.
    float moveOnDelay = 1;

protected:
    bool SuccessConditionMet() override { return answeredWell; }
    void InitializeObjective() override;
    void FinalizeObjective() override;

private:
    void Answered(bool successful);
    void Succeeded() { Answered(true); }
    void Failed() { Answered(false); }
    void MoveOn() { GoToNextObjective(true); }

    Ref<InputListener> listener;
    bool answeredWell = false;
};

}  // namespace simmer
