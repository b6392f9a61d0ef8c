/*
 * Registers the kitchen with SingletonManager at creation and removes it on destruction.
 * Objective::Begin fetches it from there, so the kitchen has to be created before an objective
 * begins if that objective is to find it.
 */
#include "game/objectives/Kitchen.h"
#include "engine/data/TypeBuilder.h"

#include "game/framework/Recipe.h"
#include "game/framework/SceneData.h"
#include "game/framework/SingletonManager.h"
#include "game/kitchen/Cookware.h"

namespace simmer {

void Kitchen::OnCreate() { SingletonManager::Register<Kitchen>(this); }

void Kitchen::OnDestroy() { SingletonManager::UnRegister<Kitchen>(); }

void Kitchen::Describe(TypeBuilder<Kitchen>& type) {
    type.Field("Recipe", &Kitchen::Recipe).Field("StageScene", &Kitchen::StageScene).Field("Equipment", &Kitchen::Equipment)
        .Field("Cookware", &Kitchen::Cookware);
}

}  // namespace simmer
