/*
 * Registers the restaurant's types with the type registry in a single call, so that setup code
 * needs no knowledge of the separate classes.
 */
#include "game/restaurant/RestaurantTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/DroppableToChair.h"
#include "game/restaurant/Line.h"
#include "game/restaurant/LineManager.h"
#include "game/restaurant/Menu.h"
#include "game/restaurant/Order.h"
#include "game/restaurant/RestaurantService.h"
#include "game/restaurant/Score.h"
#include "game/restaurant/ServingDish.h"
#include "game/restaurant/ServingPhaseController.h"
#include "game/restaurant/Spawner.h"
#include "game/restaurant/SpriteOutline.h"

namespace simmer {

// A new restaurant type needs its header included above and a line here. The list mixes kinds:
// Order is an asset that menus and dishes point to, while types such as Menu, Line and Spawner are
// components.
void RegisterRestaurantTypes() {
    TypeRegistry::Register<Order>();
    TypeRegistry::Register<Menu>();
    TypeRegistry::Register<SpriteOutline>();
    TypeRegistry::Register<Chair>();
    TypeRegistry::Register<DroppableToChair>();
    TypeRegistry::Register<Customer>();
    TypeRegistry::Register<Line>();
    TypeRegistry::Register<LineManager>();
    TypeRegistry::Register<Spawner>();
    TypeRegistry::Register<ServingDish>();
    TypeRegistry::Register<Score>();
    TypeRegistry::Register<ServingPhaseController>();
    TypeRegistry::Register<RestaurantService>();
}

}  // namespace simmer
