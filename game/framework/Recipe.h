#pragma once

#include <vector>

#include "engine/data/Asset.h"

namespace simmer {

class SceneData;
class Sprite;
template <class T>
class TypeBuilder;

// One dish: its overview scene, its stages in order, what follows the
// completed dish, and the pictures of the dish.
class Recipe : public Asset {
public:
    static void Describe(TypeBuilder<Recipe>& type);

    SceneData* CookingOverview = nullptr;
    std::vector<SceneData*> Stages;
    SceneData* PostCookingScene = nullptr;
    std::vector<Sprite*> SuccessfulFinalDishSequence;
    std::vector<Sprite*> FailedFinalDishSequence;
    Sprite* DishNameImage = nullptr;
};

}  // namespace simmer
