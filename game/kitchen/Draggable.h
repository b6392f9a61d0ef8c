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

    // What every dragged thing does, a world object or a UI one: only the first touch on
    // the screen takes it, and its centre follows that finger, kept wholly on the screen.
    static bool IsFirstTouch(int finger);
    static void FollowTouch(Component& item, const Canvas* canvas, int finger);
    // Physics may not have stepped since the item last moved: its contacts are
    // brought up to where it is let go, while it is still held, so that a target
    // it has just entered or left decides the drop from that place.
    static void BringContactsUpToDate(const Component& item);

private:
    bool grabbed = false;
    int finger = 0;  // the one holding it
    Ref<Canvas> canvas;
};

}  // namespace simmer
