/*
 * Turns a press released over the button into a click, provided it is still interactable.
 */
#include "engine/ui/Button.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/PointerEvent.h"

namespace simmer {

void Button::Describe(TypeBuilder<Button>& type) {
    type.Base<Selectable>().Field("onClick", &Button::onClick).Method("Click", &Button::Click);
}

void Button::OnPointerUp(const PointerEvent& event) {
    // Read first, as the base call may change it.
    const bool wasPressed = pressed;
    Selectable::OnPointerUp(event);
    if (wasPressed && event.releasedOverPress && IsInteractable()) Click();
}

}  // namespace simmer
