#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/hud/DialogueHint.h"
#include "game/objectives/Objective.h"

namespace simmer {

class Cookable;

// Brings out listed ingredients one at a time; each one dropped into the
// cookware brings out the next, and the last moves the objective on.
class AddIngredientObjective : public Objective {
public:
    static void Describe(TypeBuilder<AddIngredientObjective>& type);

    void OnCreate() override;
    void AddNextIngredient();

    // Whether a cookable showing the same in-cookware picture is in the cookware.
    static bool InCookware(const Cookable& listed);

protected:
    bool SuccessConditionMet() override;
    void InitializeObjective() override;
    void FinalizeObjective() override;

public:
    // Authored.
    std::vector<Ref<Cookable>> ingredientsToBeAdded;
    DialogueHint dialogueHint;
    ObjectiveState perfectState{ObjectiveState::Status::Perfect};
    int currentIngredient = 0;
};

}  // namespace simmer
