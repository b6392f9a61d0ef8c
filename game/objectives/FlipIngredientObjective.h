#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/hud/DialogueHint.h"
#include "game/kitchen/IngredientState.h"
#include "game/objectives/Objective.h"

namespace simmer {

class Cookware;
class Flippable;
class IngredientStateController;

// Flip the food in the pan by flipping the phone: when the phone's y reading
// passes a target chosen from how it is held, every flippable ingredient flips,
// cooking stops and the objective ends by itself. Perfect when the last cooking
// state an ingredient reported before the flip was perfect.
class FlipIngredientObjective : public Objective {
public:
    static void Describe(TypeBuilder<FlipIngredientObjective>& type);

    // The lowest upward target a phone can reach by being flipped rather than held dead upright.
    static constexpr float kLowestUpwardTarget = -0.95f;

    Ref<Cookware> cookware;
    DialogueHint dialogueHint;
    ObjectiveState perfectState{ObjectiveState::Status::Perfect};
    ObjectiveState underState{ObjectiveState::Status::Under};
    ObjectiveState overState{ObjectiveState::Status::Over};

    // x and z of the reading the flip was chosen from; y the target it must pass.
    Vec3 InitialTilt;
    // The latest accelerometer reading.
    Vec3 Tilt;

    bool IsFlippingUpwards() const { return isFlippingUpwards; }
    IngredientState FlippedState() const { return flippedState; }
    const std::vector<Ref<Flippable>>& FlippableIngredients() const { return flippableIngredients; }
    const std::vector<Ref<IngredientStateController>>& Ingredients() const { return ingredients; }

    void SetInitialYTilt();
    bool CheckFlip();
    bool Flipped() { return CheckFlip(); }

    std::vector<std::string> AuthoredFaults() const;

    void OnCreate() override;

protected:
    bool SuccessConditionMet() override;
    void RunObjective() override;
    void InitializeObjective() override;

private:
    void StoreState(IngredientState state) { flippedState = state; }

    std::vector<Ref<Flippable>> flippableIngredients;
    std::vector<Ref<IngredientStateController>> ingredients;
    IngredientState flippedState = IngredientState::Raw;
    bool isFlippingUpwards = false;
    bool flipped = false;
};

}  // namespace simmer
