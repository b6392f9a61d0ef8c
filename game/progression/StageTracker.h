#pragma once

#include "engine/core/Component.h"

namespace simmer {

class Recipe;

// Which recipe the player is working on, and which was completed last.
class StageTracker : public Component {
public:
    static void Describe(TypeBuilder<StageTracker>& type);

    simmer::Recipe* CurrentRecipe = nullptr;
    simmer::Recipe* RecentCompletedRecipe = nullptr;
    // Whether the dish last finished came out failed, as its finished-dish screen showed it.
    bool RecentDishFailed = false;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace simmer
