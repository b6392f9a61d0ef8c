#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/hud/DialogueHint.h"
#include "game/objectives/Objective.h"

namespace simmer {

class Cookable;

// Like adding listed ingredients, but the cookware must be preheated first:
// steam rises after a wait, and adding anything before it spoils the result.
class PreheatCookwareAddIngredientObjective : public Objective {
public:
    static void Describe(TypeBuilder<PreheatCookwareAddIngredientObjective>& type);

    void OnCreate() override;
    void AddNextIngredient();
    void LetOutSteam();

protected:
    bool SuccessConditionMet() override;
    void InitializeObjective() override;
    void PostFinalizeObjective() override;

public:
    // Authored.
    std::vector<Ref<Cookable>> ingredientsToBeAdded;
    Ref<SceneObject> steam;
    float steamWaitTime = 5;
    DialogueHint dialogueHint;
    ObjectiveState perfectState{ObjectiveState::Status::Perfect};
    bool preheated = false;
    bool addedBeforePreheated = false;
    int currentIngredient = 0;
};

}  // namespace simmer
