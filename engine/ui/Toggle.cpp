/*
 * Flips a control on a completed click and keeps its check graphic's enabled state equal to its
 * own. SetIsOn updates the graphic before it raises the event, so listeners see both in step.
 */
#include "engine/ui/Toggle.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvent.h"

namespace simmer {

void Toggle::Describe(TypeBuilder<Toggle>& type) {
    type.Base<Selectable>()
        .Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) {
    if (isOn == on) return;
    isOn = on;
    ShowGraphic();
    onValueChanged.Invoke(isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

void Toggle::OnPointerUp(const PointerEvent& event) {
    // Copied first because the base call clears `pressed`; a release with no accepted press before
    // it must not flip the toggle.
    const bool wasPressed = pressed;
    Selectable::OnPointerUp(event);
    if (wasPressed && event.releasedOverPress && IsInteractable()) SetIsOn(!isOn);
}

}  // namespace simmer
