#include "game/kitchen/Cookable.h"

#include "engine/data/TypeBuilder.h"
#include "game/kitchen/ItemPosition.h"

namespace simmer {

void Cookable::Describe(TypeBuilder<Cookable>& type) {
    type.Field("IngredientInCookware", &Cookable::IngredientInCookware)
        .Field("OnIngredientDroppedToCookware", &Cookable::OnIngredientDroppedToCookware)
        .Method("ShowIngredientInCookware", &Cookable::ShowIngredientInCookware)
        .Method("Reset", &Cookable::Reset);
}

void Cookable::OnEnable() { initialPos = ItemPosition::Get(Owner()); }

void Cookable::ShowIngredientInCookware() {
    SceneObject* inCookware = IngredientInCookware.Get();
    if (!inCookware) return;
    inCookware->SetActive(true);
    OnIngredientDroppedToCookware.Invoke();
    Owner().SetActive(false);
}

void Cookable::Reset() { ItemPosition::Set(Owner(), initialPos); }

}  // namespace simmer
