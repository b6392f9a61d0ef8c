#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"

namespace simmer {

// An on/off control; its graphic (the check mark) shows while it is on.
class Toggle : public Selectable {
public:
    static void Describe(TypeBuilder<Toggle>& type);

    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool on);

    void OnCreate() override {
        Selectable::OnCreate();
        ShowGraphic();
    }
    void OnPointerUp(const PointerEvent& event) override;

private:
    void ShowGraphic();
    bool isOn = false;
};

}  // namespace simmer
