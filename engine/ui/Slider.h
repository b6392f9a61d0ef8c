#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"

namespace simmer {

// A value between minValue and maxValue, dragged along its rectangle from left to right.
class UiRect;

class Slider : public Selectable {
public:
    static void Describe(TypeBuilder<Slider>& type);

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;
    // The filled part, if any: its right anchor follows the value, so a bar shows progress.
    Ref<UiRect> fillRect;
    // The handle, if any: it sits at the value along the slider (both its anchors follow it).
    Ref<UiRect> handleRect;

    float Value() const { return value; }
    // Clamped to the range (and rounded for whole numbers); raises onValueChanged when it changes.
    void SetValue(float newValue);
    // The value as a share of the range, 0..1.
    float NormalizedValue() const;

    void Start() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;

private:
    void SetFromPointer(const PointerEvent& event);
    void UpdateFill();
    float value = 0;
};

}  // namespace simmer
