/*
 * Binds a dish's fields to the names under which the type builder knows them.
 */
#include "game/restaurant/Order.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"

namespace simmer {

void Order::Describe(TypeBuilder<Order>& type) {
    type.Field("Name", &Order::Name)
        .Field("PrepTime", &Order::PrepTime)
        .Field("ScoreValue", &Order::ScoreValue)
        .Field("Sprite", &Order::Sprite);
}

}  // namespace simmer
