#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kitchen/OnItemDrop.h"

namespace simmer {

class Canvas;

// An item moved with one finger: it follows the first touch while grabbed (kept
// wholly on the screen), goes back when released over no cookware, and reports every release.
class Draggable : public Component {
public:
    static void Describe(TypeBuilder<Draggable>& type);

    OnItemDrop OnDropItem;

    bool Grabbed() const { return grabbed; }
    void SetGrabbed(bool value) { grabbed = value; }

    void Start() override;
    void Update() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    void resetOnNoCollision();

    // What every dragged thing does, a world object or a UI one: its centre
    // follows the first touch, kept wholly on the screen.
    static void FollowFirstTouch(Component& item, const Canvas* canvas);
    // Physics may not have stepped since the item last moved: its contacts are
    // brought up to where it is let go, while it is still held, so that a target
    // it has just entered or left decides the drop from that place.
    static void BringContactsUpToDate(const Component& item);

private:
    bool grabbed = false;
    Ref<Canvas> canvas;
};

}  // namespace simmer
