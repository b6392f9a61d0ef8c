#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/EnumName.h"
#include "engine/routines/Routine.h"
#include "game/hud/DialogueHint.h"
#include "game/input/SwipeData.h"
#include "game/objectives/Objective.h"

namespace simmer {

class Animator;
class DialogueHintManager;
class SwipeDetector;

// The opening or closing moment of a step: the cookware slides in (the player
// swipes left) or out (swipes right). A correct swipe slides it and, once the
// slide has played and a second has passed, ends the objective by itself; a
// wrong one shows a hint. Next is offered from the start: skipping fails, and
// the cookware still slides as the objective ends.
class TransitionalStepObjective : public Objective {
public:
    static void Describe(TypeBuilder<TransitionalStepObjective>& type);

    enum class TransitionType : std::int32_t { Entrance = 0, Exit = 1 };

    // The longest a slide is waited for before the objective goes on without it.
    static constexpr float kLongestSlide = 5;

    Ref<Animator> cookwareAnimator;
    TransitionType transitionType = TransitionType::Entrance;
    DialogueHint dialogueHintOnFail;
    Ref<Animator> swipePrompt;
    ObjectiveState perfectState{ObjectiveState::Status::Perfect};

    bool Success() const { return success; }

    void Transition(SwipeData swipeData);

    std::vector<std::string> AuthoredFaults() const;

    void OnCreate() override;

protected:
    bool SuccessConditionMet() override { return success; }
    void InitializeObjective() override;
    void PostFinalizeObjective() override;
    void GoToNextObjective(bool automatic) override;

private:
    Routine TransitionRoutine(SwipeData swipeData);
    bool Accepts(SwipeDirection direction) const;
    void HidePrompt(ObjectiveState* state);

    Ref<SwipeDetector> swipeDetector;
    Ref<DialogueHintManager> hintManager;
    bool success = false;
    bool reportedStuckSlide = false;
};

std::span<const EnumName<TransitionalStepObjective::TransitionType>> EnumNamesOf(
    TransitionalStepObjective::TransitionType);

}  // namespace simmer
