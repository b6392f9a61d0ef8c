#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace simmer {

class AudioSource;
class IngredientDetector;
class KitchenUtensil;

// A spoon that counts how long it is moved through ingredients inside the
// cookware, playing its mixing sound meanwhile.
class SpoonKitchenUtensil : public Component {
public:
    static void Describe(TypeBuilder<SpoonKitchenUtensil>& type);

    bool IsMixing = false;
    float MixDuration = 0;

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

    void Reset();

private:
    Ref<KitchenUtensil> kitchenUtensil;
    Ref<AudioSource> audioSource;
    Ref<IngredientDetector> ingredientDetector;
    Vec2 initialPos;
};

}  // namespace simmer
