/*
 * Registers a recipe's scene references and dish pictures with the type builder, each under its
 * member name. The stages and both dish sequences are lists; the other entries are single
 * references.
 */
#include "game/framework/Recipe.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "game/framework/SceneData.h"

namespace simmer {

void Recipe::Describe(TypeBuilder<Recipe>& type) {
    type.Field("CookingOverview", &Recipe::CookingOverview)
        .Field("Stages", &Recipe::Stages)
        .Field("PostCookingScene", &Recipe::PostCookingScene)
        .Field("SuccessfulFinalDishSequence", &Recipe::SuccessfulFinalDishSequence)
        .Field("FailedFinalDishSequence", &Recipe::FailedFinalDishSequence)
        .Field("DishNameImage", &Recipe::DishNameImage);
}

}  // namespace simmer
