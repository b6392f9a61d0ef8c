#include "game/kitchen/Draggable.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/kitchen/Cookable.h"
#include "game/kitchen/FoodPrepUtensil.h"
#include "game/kitchen/SpoonKitchenUtensil.h"

namespace simmer {

void Draggable::Describe(TypeBuilder<Draggable>& type) {
    type.Method("resetOnNoCollision", &Draggable::resetOnNoCollision);
}

void Draggable::Start() { canvas = GetComponentInParent<Canvas>(); }

void Draggable::Update() {
    if (!grabbed || Input::TouchCount() == 0) return;
    const Touch touch = Input::TouchAt(0);
    if (touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Moved) return;
    const Canvas* c = canvas.Get();
    Transform& transform = GetTransform();
    // A UI item is placed in screen units, unless its canvas is drawn through a camera.
    if (transform.IsLaidOut() && !(c && c->space == Canvas::Space::CameraSpace)) {
        transform.SetPosition(touch.position);
        return;
    }
    const Camera* camera = Camera::Primary();
    transform.SetPosition(camera ? camera->ScreenToWorld(touch.position) : touch.position);
}

void Draggable::OnPointerDown(const PointerEvent&) {
    if (Input::MouseHeld(1) && !Input::MouseHeld(0)) return;
    Log::Info("Grabbed item: {0}", Owner().Name());
    grabbed = true;
}

void Draggable::OnPointerUp(const PointerEvent&) {
    if (Input::MouseReleased(1) && !Input::MouseReleased(0)) return;
    // Physics may not have stepped since the item last moved: its contacts are
    // brought up to where it is let go, while it is still held, so that a drop
    // area it has just entered or left decides the drop from that place.
    if (const auto* collider = GetComponent<Collider2D>(); collider && collider->IsLive()) {
        Physics2D::UpdateContacts(*collider);
    }
    grabbed = false;
    resetOnNoCollision();
    OnDropItem.Invoke(this);
}

void Draggable::resetOnNoCollision() {
    const auto* collider = GetComponent<Collider2D>();
    if (!collider || !collider->Enabled()) return;
    if (!Physics2D::FindOverlaps(*collider, LayerMask::GetMask({"Cookware"}), true).empty()) return;
    Log::Info("Not colliding with anything");
    if (auto* utensil = GetComponent<FoodPrepUtensil>()) utensil->Reset();
    if (auto* cookable = GetComponent<Cookable>()) cookable->Reset();
    if (auto* spoon = GetComponent<SpoonKitchenUtensil>()) spoon->Reset();
}

}  // namespace simmer
