/*
 * Registers the kitchen's types with the engine's TypeRegistry in a single call. Each type named
 * in the list has its header included above, so a new kitchen type needs both an include and a
 * line in the function.
 */
#include "game/kitchen/KitchenTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/kitchen/Cookable.h"
#include "game/kitchen/Cookware.h"
#include "game/kitchen/Draggable.h"
#include "game/kitchen/DropArea.h"
#include "game/kitchen/EffectsHandler.h"
#include "game/kitchen/FlameAnimationController.h"
#include "game/kitchen/FoodPrepUtensil.h"
#include "game/kitchen/InPosition.h"
#include "game/kitchen/IngredientDetector.h"
#include "game/kitchen/IngredientStateController.h"
#include "game/kitchen/KitchenUtensil.h"
#include "game/kitchen/Lid.h"
#include "game/kitchen/LidHandler.h"
#include "game/kitchen/PanAnimationController.h"
#include "game/kitchen/PotSteam.h"
#include "game/kitchen/SpoonKitchenUtensil.h"
#include "game/kitchen/StoveController.h"
#include "game/kitchen/WaterScum.h"
#include "game/kitchen/WaterSfx.h"
#include "game/kitchen/WaterStateController.h"
#include "game/kitchen/WaterToBoil.h"

namespace simmer {

// Registration goes by exact type, so related components are listed separately:
// SpoonKitchenUtensil looks up a KitchenUtensil on its own object instead of deriving from it, and
// both have their own line.
void RegisterKitchenTypes() {
    TypeRegistry::Register<Cookable>();
    TypeRegistry::Register<Cookware>();
    TypeRegistry::Register<IngredientStateController>();
    TypeRegistry::Register<Draggable>();
    TypeRegistry::Register<DropArea>();
    TypeRegistry::Register<IngredientDetector>();
    TypeRegistry::Register<InPosition>();
    TypeRegistry::Register<FoodPrepUtensil>();
    TypeRegistry::Register<KitchenUtensil>();
    TypeRegistry::Register<SpoonKitchenUtensil>();
    TypeRegistry::Register<StoveController>();
    TypeRegistry::Register<FlameAnimationController>();
    TypeRegistry::Register<PanAnimationController>();
    TypeRegistry::Register<PotSteam>();
    TypeRegistry::Register<Lid>();
    TypeRegistry::Register<LidHandler>();
    TypeRegistry::Register<EffectsHandler>();
    // Unlike the components around it, WaterSfx is a plain struct with no Component base. It has a
    // Describe function of its own and is registered with the same call.
    TypeRegistry::Register<WaterSfx>();
    TypeRegistry::Register<WaterStateController>();
    TypeRegistry::Register<WaterScum>();
    TypeRegistry::Register<WaterToBoil>();
}

}  // namespace simmer
