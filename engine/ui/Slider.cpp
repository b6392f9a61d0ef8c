/*
 * Keeps a number within a range and shows it through the anchors of the optional fill and handle.
 * Pointer presses and drags become a share of the slider's width, then a value, and go through
 * SetValue like changes made from code.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/data/TypeBuilder.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiRect.h"

namespace simmer {

void Slider::Describe(TypeBuilder<Slider>& type) {
    type.Base<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Method("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float newValue) {
    // Sorted first, so a range authored with minValue above maxValue still clamps.
    float lo = std::fmin(minValue, maxValue);
    float hi = std::fmax(minValue, maxValue);
    float v = math::Clamp(newValue, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // An unchanged value raises no event, so a listener that sets the same value again does not
    // loop.
    if (v == value) return;
    value = v;
    UpdateFill();
    onValueChanged.Invoke(value);
}

// Shows the starting value without raising onValueChanged.
void Slider::Start() { UpdateFill(); }

void Slider::UpdateFill() {
    if (UiRect* fill = fillRect.Get()) fill->anchorTo.x = NormalizedValue();
    if (UiRect* handle = handleRect.Get()) handle->anchorFrom.x = handle->anchorTo.x = NormalizedValue();
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0;
    return math::ClampUnit((value - minValue) / (maxValue - minValue));
}

void Slider::SetFromPointer(const PointerEvent& event) {
    auto* rect = GetComponent<UiRect>();
    if (!rect || !IsInteractable()) return;
    Rect r = rect->ScreenRect();
    if (r.width <= 0) return;
    float share = math::ClampUnit((event.position.x - r.x) / r.width);
    // With a range of 10 to 20, a press a quarter of the way along gives 12.5, or 13 with whole
    // numbers, which puts the fill at 0.3.
    SetValue(math::Lerp(minValue, maxValue, share));
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    SetFromPointer(event);
}

void Slider::OnPointerDrag(const PointerEvent& event) { SetFromPointer(event); }

}  // namespace simmer
