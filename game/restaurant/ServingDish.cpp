/*
 * Copies the dish's picture to the sprite renderer once, on creation, so a later change of
 * OrderType does not alter the picture.
 */
#include "game/restaurant/ServingDish.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "game/restaurant/Order.h"

namespace simmer {

void ServingDish::Describe(TypeBuilder<ServingDish>& type) { type.Field("OrderType", &ServingDish::OrderType); }

void ServingDish::OnCreate() {
    auto* renderer = GetComponent<SpriteRenderer>();
    if (renderer && OrderType) renderer->sprite = OrderType->Sprite;
}

}  // namespace simmer
