#pragma once

#include "engine/core/Ref.h"
#include "game/objectives/Objective.h"

namespace simmer {

class Choppable;

// Cut an ingredient until its last slice state shows. Cuts come from correct
// swipes on the ingredient and, in tap mode, from every primary press.
class ChopIngredientObjective : public Objective {
public:
    static void Describe(TypeBuilder<ChopIngredientObjective>& type);

    Ref<Choppable> ingredientToSlice;
    bool tap = false;
    ObjectiveState perfectState{ObjectiveState::Status::Perfect};

    bool Tap() const { return tap; }
    void SetTap(bool value) { tap = value; }

    void SliceIngredient();
    void SliceEnd();

    void OnCreate() override;
    void OnEnable() override;

protected:
    bool SuccessConditionMet() override;
    void RunObjective() override;
    void InitializeObjective() override;
    void FinalizeObjective() override;
};

}  // namespace simmer
