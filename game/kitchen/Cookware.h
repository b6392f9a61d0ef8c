#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class Collider2D;
class Cookable;
class Draggable;
class DropArea;
class UiRect;

// The pot or pan: the drop target that keeps every cookable dropped into it
// and lets food-prep utensils spawn their contents into its collider.
class Cookware : public Component {
public:
    static void Describe(TypeBuilder<Cookware>& type);

    // In drop order; a cookable dropped twice is in it twice.
    std::vector<Ref<Cookable>> CookableIngredients;

    UiRect* LidPosition() const;
    void SetLidPosition(UiRect* place);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void AddToCookableIngredients(Draggable* item);
    void ShowIngredientInCookware(Draggable* item);

private:
    Ref<UiRect> lidPosition;
    Ref<DropArea> dropArea;
    Ref<Collider2D> collider2d;
};

}  // namespace simmer
