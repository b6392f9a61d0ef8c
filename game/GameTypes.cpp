#include "game/GameTypes.h"

#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "game/framework/Recipe.h"
#include "game/framework/SceneController.h"
#include "game/framework/SceneData.h"
#include "game/framework/SceneHandler.h"
#include "game/framework/SceneLoader.h"
#include "game/objectives/Kitchen.h"
#include "game/objectives/Objective.h"
#include "game/objectives/ObjectiveManager.h"

namespace simmer {

void RegisterGameTypes() {
    RegisterEngineTypes();
    TypeRegistry::DefineLayer(6, "Cookware");
    TypeRegistry::DefineLayer(8, "Characters");

    TypeRegistry::Register<Template>();
    TypeRegistry::Register<Sprite>();
    TypeRegistry::Register<SceneData>();
    TypeRegistry::Register<Recipe>();
    TypeRegistry::Register<SceneController>();
    TypeRegistry::Register<SceneLoader>();
    TypeRegistry::Register<SceneHandler>();
    TypeRegistry::Register<Kitchen>();
    TypeRegistry::Register<Objective>();
    TypeRegistry::Register<ObjectiveManager>();
}

}  // namespace simmer
