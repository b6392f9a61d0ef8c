/*
 * Reacts to items released over the drop area on the same object. One release runs two handlers in
 * turn: the first records a cookable in the list, the second swaps the cookable for its picture or
 * starts a utensil's pouring. Items with neither component pass through without effect. The
 * component references are fetched in OnCreate, which OnEnable relies on to find the area.
 */
#include "game/kitchen/Cookware.h"

#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/UiRect.h"
#include "game/kitchen/Cookable.h"
#include "game/kitchen/Draggable.h"
#include "game/kitchen/DropArea.h"
#include "game/kitchen/FoodPrepUtensil.h"

namespace simmer {

void Cookware::Describe(TypeBuilder<Cookware>& type) { type.Field("lidPosition", &Cookware::lidPosition); }

UiRect* Cookware::LidPosition() const { return lidPosition.Get(); }

void Cookware::SetLidPosition(UiRect* place) { lidPosition = place; }

void Cookware::OnCreate() {
    dropArea = GetComponent<DropArea>();
    collider2d = GetComponent<Collider2D>();
}

void Cookware::OnEnable() {
    DropArea* area = dropArea.Get();
    if (!area) return;
    // In this order: objectives find the cookable in the list when it announces itself.
    area->OnItemDroppedOnArea.AddListener(this, &Cookware::AddToCookableIngredients);
    area->OnItemDroppedOnArea.AddListener(this, &Cookware::ShowIngredientInCookware);
}

void Cookware::OnDisable() {
    if (DropArea* area = dropArea.Get()) area->OnItemDroppedOnArea.RemoveAllListeners();
}

void Cookware::AddToCookableIngredients(Draggable* item) {
    if (!item) return;
    // Only the reference is stored, so the entry remains after the cookable's object is
    // deactivated by the second handler.
    if (auto* cookable = item->GetComponent<Cookable>()) CookableIngredients.emplace_back(cookable);
}

void Cookware::ShowIngredientInCookware(Draggable* item) {
    if (!item) return;
    auto* cookable = item->GetComponent<Cookable>();
    auto* utensil = item->GetComponent<FoodPrepUtensil>();
    // The two cases are not exclusive: an item carrying both components is shown and also spawns.
    if (cookable) cookable->ShowIngredientInCookware();
    // The collider tells the utensil which object to parent its copies to and, for random
    // placement, the height range to use.
    if (utensil) utensil->SpawnIngredient(collider2d.Get());
}

}  // namespace simmer
