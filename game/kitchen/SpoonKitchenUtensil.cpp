#include "game/kitchen/SpoonKitchenUtensil.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "game/kitchen/IngredientDetector.h"
#include "game/kitchen/KitchenUtensil.h"

namespace simmer {

void SpoonKitchenUtensil::Describe(TypeBuilder<SpoonKitchenUtensil>& type) {
    type.Method("Reset", &SpoonKitchenUtensil::Reset);
}

void SpoonKitchenUtensil::OnCreate() {
    kitchenUtensil = GetComponent<KitchenUtensil>();
    audioSource = GetComponent<AudioSource>();
    ingredientDetector = GetComponentInChildren<IngredientDetector>();
    GetTransform().changed = false;
}

void SpoonKitchenUtensil::OnEnable() {
    MixDuration = 0;
    initialPos = GetTransform().Position();
}

void SpoonKitchenUtensil::Update() {
    const KitchenUtensil* utensil = kitchenUtensil.Get();
    const IngredientDetector* detector = ingredientDetector.Get();
    AudioSource* sound = audioSource.Get();
    // Out of the cookware nothing is counted, and a spoon lifted out while mixing stops sounding.
    const bool inCookware = utensil && utensil->InCookware();
    // Cleared every frame, so that only a move made since the last frame counts.
    const bool moved = GetTransform().changed;
    GetTransform().changed = false;
    if (inCookware && moved && detector && detector->isCollidingWithIngredient) {
        IsMixing = true;
        MixDuration += Time::DeltaTime();
        if (sound && !sound->IsPlaying()) sound->Play();
    } else {
        IsMixing = false;
        if (sound && sound->IsPlaying()) sound->Stop();
    }
}

void SpoonKitchenUtensil::Reset() { GetTransform().SetPosition(initialPos); }

}  // namespace simmer
