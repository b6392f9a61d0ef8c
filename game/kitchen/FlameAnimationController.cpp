/*
 * Shows or hides the flame image and passes the heat setting to the animator; Start and
 * UpdateFlame may come in either order, so each calls Fetch first, and `updated` keeps a late
 * Start from hiding a flame already lit.
 */
#include "game/kitchen/FlameAnimationController.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace simmer {

void FlameAnimationController::Describe(TypeBuilder<FlameAnimationController>& type) {
    type.Method("UpdateFlame", &FlameAnimationController::UpdateFlame);
}

void FlameAnimationController::Fetch() {
    if (fetched) return;
    fetched = true;
    image = GetComponent<Image>();
    animator = GetComponent<Animator>();
}

void FlameAnimationController::Start() {
    Fetch();
    // A setting announced before this first frame has already decided what shows.
    if (updated) return;
    if (Image* i = image.Get()) i->SetEnabled(false);
}

void FlameAnimationController::UpdateFlame(HeatSetting heatSetting) {
    Fetch();
    updated = true;
    Image* i = image.Get();
    if (i) i->SetEnabled(true);
    if (Animator* a = animator.Get()) a->SetInt("State", static_cast<int>(heatSetting));
    // Hidden only after the animator has been given Off, so its "State" matches the stove even
    // while nothing shows.
    if (i && heatSetting == HeatSetting::Off) i->SetEnabled(false);
}

}  // namespace simmer
