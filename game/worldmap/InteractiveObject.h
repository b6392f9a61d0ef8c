#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace simmer {

class Canvas;

// Someone the character can talk to: a talk control shows while the character is near.
class InteractiveObject : public Component {
public:
    static void Describe(TypeBuilder<InteractiveObject>& type);

    Event<> OnInteract;
    Event<> OnNPCCollision;
    Event<> OnNPCExit;
    Ref<Canvas> canvas;

    // Bound to the talk control.
    void Talk();

    void OnCreate() override;
    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;

private:
    void ShowCanvas(bool shown);
};

}  // namespace simmer
