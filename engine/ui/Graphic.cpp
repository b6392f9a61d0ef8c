/*
 * Registers graphics with the UI pass while enabled and computes their drawn colour. Group alpha
 * scales a copy: 0.8 under a 0.5 group gives 0.4.
 */
#include "engine/ui/Graphic.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiPass.h"

namespace simmer {

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    type.Field("color", &Graphic::color).Field("pointerTarget", &Graphic::pointerTarget);
}

Color Graphic::EffectiveColor() const {
    Color c = color;
    c.a *= CanvasGroup::CombinedAlpha(Owner());
    return c;
}

void Graphic::OnEnable() { UiPass::Register(*this); }

void Graphic::OnDisable() { UiPass::Unregister(*this); }

}  // namespace simmer
