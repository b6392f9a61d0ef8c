/*
 * Swaps a dropped ingredient for its picture in the cookware, or puts it back where it started.
 * The start position is taken anew at each enable.
 */
#include "game/kitchen/Cookable.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void Cookable::Describe(TypeBuilder<Cookable>& type) {
    type.Field("IngredientInCookware", &Cookable::IngredientInCookware)
        .Field("OnIngredientDroppedToCookware", &Cookable::OnIngredientDroppedToCookware)
        .Method("ShowIngredientInCookware", &Cookable::ShowIngredientInCookware)
        .Method("Reset", &Cookable::Reset);
}

void Cookable::OnEnable() { initialPos = GetTransform().Position(); }

void Cookable::ShowIngredientInCookware() {
    SceneObject* inCookware = IngredientInCookware.Get();
    // Without a picture the ingredient stays visible and no event is raised.
    if (!inCookware) return;
    inCookware->SetActive(true);
    OnIngredientDroppedToCookware.Invoke();
    // Deactivated last, so listeners of the event still find the ingredient active.
    Owner().SetActive(false);
}

void Cookable::Reset() { GetTransform().SetPosition(initialPos); }

}  // namespace simmer
