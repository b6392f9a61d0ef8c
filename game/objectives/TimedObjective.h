#pragma once

#include "game/objectives/Objective.h"

namespace simmer {

// A demo objective graded by how long it ran: perfect once `perfectAfter`
// seconds have passed (the player may move on), over after `overAfter`, and
// moved on by itself after `moveOnAfter`.
class TimedObjective : public Objective {
public:
    static void Describe(TypeBuilder<TimedObjective>& type);

    float perfectAfter = 1;
    float overAfter = 3;
    float moveOnAfter = 4;

    ObjectiveState perfectState{ObjectiveState::Status::Perfect};
    ObjectiveState overState{ObjectiveState::Status::Over};

    // Raised every frame with the share of the time until it moves on by itself.
    Event<float> OnProgress;

    float Elapsed() const { return elapsed; }

    void OnCreate() override;

protected:
    void InitializeObjective() override;
    void RunObjective() override;
    bool SuccessConditionMet() override;

private:
    float elapsed = 0;
    bool movedOn = false;
};

}  // namespace simmer
