/*
 * Fills the type registry for a run in three steps: the engine's classes, the names of the game's
 * layers, then the classes of each game folder through that folder's own function.
 */
#include "game/GameTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/platform/EngineTypes.h"
#include "game/cookbook/CookbookTypes.h"
#include "game/dialogue/DialogueTypes.h"
#include "game/framework/FrameworkTypes.h"
#include "game/hud/HudTypes.h"
#include "game/input/InputTypes.h"
#include "game/kitchen/KitchenTypes.h"
#include "game/objectives/ObjectivesTypes.h"
#include "game/progression/ProgressionTypes.h"
#include "game/prompts/PromptsTypes.h"
#include "game/rating/RatingTypes.h"
#include "game/restaurant/RestaurantTypes.h"
#include "game/worldmap/WorldMapTypes.h"

namespace simmer {

void RegisterGameTypes() {
    RegisterEngineTypes();
    // This number is written out here, while the other two layers take theirs from shared
    // constants.
    TypeRegistry::DefineLayer(6, "Cookware");
    TypeRegistry::DefineLayer(kCharacterLayer, "Characters");
    TypeRegistry::DefineLayer(kCustomerLayer, "Customers");

    // A new game folder has to be added to this list for its classes to be registered along with
    // the rest.
    RegisterFrameworkTypes();
    RegisterObjectivesTypes();
    RegisterKitchenTypes();
    RegisterInputTypes();
    RegisterHudTypes();
    RegisterProgressionTypes();
    RegisterRatingTypes();
    RegisterDialogueTypes();
    RegisterCookbookTypes();
    RegisterWorldMapTypes();
    RegisterPromptsTypes();
    RegisterRestaurantTypes();
}

}  // namespace simmer
