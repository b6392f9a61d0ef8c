#include "game/kitchen/SpoonKitchenUtensil.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "game/kitchen/IngredientDetector.h"
#include "game/kitchen/ItemPosition.h"
#include "game/kitchen/KitchenUtensil.h"

namespace simmer {

void SpoonKitchenUtensil::Describe(TypeBuilder<SpoonKitchenUtensil>& type) {
    type.Method("Reset", &SpoonKitchenUtensil::Reset);
}

void SpoonKitchenUtensil::OnCreate() {
    kitchenUtensil = GetComponent<KitchenUtensil>();
    audioSource = GetComponent<AudioSource>();
    ingredientDetector = GetComponentInChildren<IngredientDetector>();
    GetTransform().hasChanged = false;
}

void SpoonKitchenUtensil::OnEnable() {
    MixDuration = 0;
    initialPos = ItemPosition::Get(Owner());
}

void SpoonKitchenUtensil::Update() {
    const KitchenUtensil* utensil = kitchenUtensil.Get();
    if (!utensil || !utensil->InCookware()) return;
    const IngredientDetector* detector = ingredientDetector.Get();
    AudioSource* sound = audioSource.Get();
    if (GetTransform().hasChanged && detector && detector->isCollidingWithIngredient) {
        IsMixing = true;
        MixDuration += Time::DeltaTime();
        GetTransform().hasChanged = false;
        if (sound && !sound->IsPlaying()) sound->Play();
    } else {
        IsMixing = false;
        if (sound) sound->Stop();
    }
}

void SpoonKitchenUtensil::Reset() { ItemPosition::Set(Owner(), initialPos); }

}  // namespace simmer
