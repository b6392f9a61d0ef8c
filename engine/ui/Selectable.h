#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace simmer {

class Graphic;

// A control the player can press: it answers only while interactable (its
// own flag and every canvas group above it), and tints its target graphic
// while pressed or switched off.
class Selectable : public Component {
public:
    static void Describe(TypeBuilder<Selectable>& type);

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }
    // The tint the target graphic shows now.
    Color CurrentTint() const;

    // Without an authored target graphic, the one on its own object takes the tint.
    void OnCreate() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    // Tints its target while enabled.
    void OnEnable() override;
    void OnDisable() override;

protected:
    bool pressed = false;
};

}  // namespace simmer
