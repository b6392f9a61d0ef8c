#pragma once

#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"

namespace simmer {

// Raises onClick when a press on it is released over it; Click() from code runs the same listeners.
class Button : public Selectable {
public:
    static void Describe(TypeBuilder<Button>& type);

    Event<> onClick;

    void Click() { onClick.Invoke(); }
    void OnPointerUp(const PointerEvent& event) override;
};

}  // namespace simmer
