#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kitchen/OnItemDrop.h"

namespace simmer {

class Canvas;

// An item moved with one finger: it follows the first touch while grabbed (kept
// wholly on the screen), goes back when released over no cookware, and reports every release.
// Only the first touch on the screen grabs it, and only that finger moves and releases it.
class Draggable : public Component {
public:
    static void Describe(TypeBuilder<Draggable>& type);

    OnItemDrop OnDropItem;

    bool Grabbed() const { return grabbed; }
    // Held (or let go) by the first finger, as a press of it would.
    void SetGrabbed(bool value) {
        grabbed = value;
        finger = 0;
    }

    void Start() override;
    void Update() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    void resetOnNoCollision();

private:
    bool grabbed = false;
    int finger = 0;  // the one holding it
    Ref<Canvas> canvas;
};

}  // namespace simmer
