/*
 * Holds a control's pressed state and derives its tint from it. Pointer calls set and clear the
 * state, and the UI pass asks for CurrentTint as it draws, so no colour is written into the target
 * graphic.
 */
#include "engine/ui/Selectable.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPass.h"

namespace simmer {

void Selectable::Describe(TypeBuilder<Selectable>& type) {
    type.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

void Selectable::OnCreate() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::CombinedInteractable(Owner()); }

Color Selectable::CurrentTint() const {
    // Tested before `pressed`, so a control switched off in mid-press shows the disabled colour at
    // once.
    if (!IsInteractable()) return disabledColor;
    return pressed ? pressedColor : normalColor;
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    pressed = true;
    EventSystem::SetSelectedObject(&Owner());
}

void Selectable::OnPointerUp(const PointerEvent&) { pressed = false; }

void Selectable::OnEnable() { UiPass::Register(*this); }

void Selectable::OnDisable() {
    // A control disabled in mid-press must not come back looking pressed, nor let a later release
    // count as a click in Toggle.
    pressed = false;
    UiPass::Unregister(*this);
}

}  // namespace simmer
