#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "game/hud/DialogueHint.h"
#include "game/input/SwipeData.h"
#include "game/objectives/Objective.h"

namespace simmer {

class Animator;
class KitchenUtensil;
class SwipeDetector;
class WaterScum;

// Skim the scum off with the ladle: every leftward swipe while the ladle is in the pot
// scoops away the piece shown last. Perfect once none is left; the player may move on
// after the first scoop.
class RemoveScumObjective : public Objective {
public:
    static void Describe(TypeBuilder<RemoveScumObjective>& type);

    Ref<WaterScum> waterScum;
    Ref<KitchenUtensil> ladle;
    Ref<Animator> ladleImageAnimator;
    DialogueHint dialogueHint;
    ObjectiveState perfectState{ObjectiveState::Status::Perfect};
    ObjectiveState underState{ObjectiveState::Status::Under};
    Event<> OnScoopBegin;
    Event<> OnScoopEnd;

    int ScumRemovedCount() const { return scumRemovedCount; }
    bool IsSwiping() const { return isSwiping; }

    void VerifySwipe(SwipeData swipe);
    Routine Scoop();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    bool SuccessConditionMet() override;
    void InitializeObjective() override;
    void FinalizeObjective() override;

private:
    void FirstScoopDone(ObjectiveState* state);

    Ref<SwipeDetector> swipeDetector;
    Ref<Animator> ladleAnimator;
    int scumRemovedCount = 0;
    bool isSwiping = false;
};

}  // namespace simmer
