#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/hud/DialogueHint.h"
#include "game/objectives/Objective.h"

namespace simmer {

class Animator;
class Minceable;
class ProgressBar;

// Mince an ingredient by tapping: too few taps leave it under-minced, too many
// over-minced. The objective does not end itself; authored bindings end it.
class MinceIngredientObjective : public Objective {
public:
    static void Describe(TypeBuilder<MinceIngredientObjective>& type);

    Ref<Minceable> minceableIngredient;
    Ref<ProgressBar> progressBar;
    float progressIncrementValue = 1;
    int maxRequiredTaps = 50;
    int minRequiredTaps = 37;
    DialogueHint dialogueHint;
    ObjectiveState perfectState{ObjectiveState::Status::Perfect};
    ObjectiveState underState{ObjectiveState::Status::Under};
    ObjectiveState overState{ObjectiveState::Status::Over};
    Event<> OnFirstTap;

    int CurrentTaps() const { return currentTaps; }
    // The tap count at which the look first changes (half of the maximum by default).
    int FiftyPercent() const { return fiftyPercent; }

    void CheckCurrentTaps();

    void OnCreate() override;

protected:
    bool SuccessConditionMet() override;
    void RunObjective() override;
    void InitializeObjective() override;
    void FinalizeObjective() override;

private:
    int fiftyPercent = 50;  // a percentage until creation turns it into a tap count
    int currentTaps = 0;
    Ref<Animator> animator;
};

}  // namespace simmer
