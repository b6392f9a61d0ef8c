#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace simmer {

// A draggable ingredient that can go into the cookware, where a picture of it
// lying in the cookware takes its place.
class Cookable : public Component {
public:
    static void Describe(TypeBuilder<Cookable>& type);

    Ref<SceneObject> IngredientInCookware;
    Event<> OnIngredientDroppedToCookware;

    void OnEnable() override;

    void ShowIngredientInCookware();
    // Back to where it was when last enabled.
    void Reset();

private:
    Vec2 initialPos;
};

}  // namespace simmer
