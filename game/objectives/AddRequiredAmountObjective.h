#pragma once

#include "engine/core/Ref.h"
#include "game/hud/DialogueHint.h"
#include "game/objectives/AddIngredientEvent.h"
#include "game/objectives/Objective.h"

namespace simmer {

class Animator;
class FoodPrepUtensil;

// Portions are added from a food-prep utensil; the player must stop at the
// required number. One portion makes it under, more than required over.
class AddRequiredAmountObjective : public Objective {
public:
    static void Describe(TypeBuilder<AddRequiredAmountObjective>& type);

    AddIngredientEvent OnAddIngredient;

    void OnCreate() override;
    void UpdateCount();

protected:
    bool SuccessConditionMet() override;
    void InitializeObjective() override;
    void FinalizeObjective() override;

public:
    // Authored.
    int requiredAmount = 5;
    int maxAmount = 8;
    Ref<FoodPrepUtensil> foodPrepUtensil;
    Ref<SceneObject> ingredientToBeAdded;
    Ref<Animator> ingredientToBeAddedAnim;
    DialogueHint dialogueHint;
    ObjectiveState perfectState{ObjectiveState::Status::Perfect};
    ObjectiveState underState{ObjectiveState::Status::Under};
    ObjectiveState overState{ObjectiveState::Status::Over};
    int currentAmount = 0;
};

}  // namespace simmer
