#include "game/kitchen/Draggable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvent.h"
#include "game/kitchen/Cookable.h"
#include "game/kitchen/FoodPrepUtensil.h"
#include "game/kitchen/SpoonKitchenUtensil.h"

namespace simmer {

void Draggable::Describe(TypeBuilder<Draggable>& type) {
    type.Method("resetOnNoCollision", &Draggable::resetOnNoCollision);
}

void Draggable::Start() { canvas = GetComponentInParent<Canvas>(); }

namespace {

// Where an item whose rectangle is `item` while it stands at `at` goes when moved to `target`,
// shifted as little as needed to lie wholly inside `area` (centred on an axis it is too big for).
Vec2 KeptInside(Vec2 target, Vec2 at, Rect item, Rect area) {
    const Vec2 shift = target - at;
    const Vec2 lo = item.Min() + shift;
    const Vec2 hi = item.Max() + shift;
    auto axis = [](float value, float low, float high, float areaLow, float areaHigh) {
        if (high - low >= areaHigh - areaLow) return value + (areaLow + areaHigh) / 2 - (low + high) / 2;
        if (low < areaLow) return value + areaLow - low;
        if (high > areaHigh) return value - (high - areaHigh);
        return value;
    };
    return {axis(target.x, lo.x, hi.x, area.x, area.Max().x), axis(target.y, lo.y, hi.y, area.y, area.Max().y)};
}

}  // namespace

void Draggable::Update() {
    if (grabbed) FollowTouch(*this, canvas.Get(), finger);
}

bool Draggable::IsFirstTouch(int finger) { return Input::TouchCount() > 0 && Input::TouchAt(0).fingerId == finger; }

void Draggable::FollowTouch(Component& item, const Canvas* c, int finger) {
    const Touch* held = Input::FindTouch(finger);
    if (!held) return;
    const Touch touch = *held;
    if (touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Moved) return;
    Transform& transform = item.GetTransform();
    const Vec2 at = transform.Position();
    // Kept inside the play area, so that an item let go at the edge can still be seen and grabbed.
    const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // A UI item is placed in screen units, unless its canvas is drawn through a camera.
    if (transform.IsLaidOut() && !(c && c->space == Canvas::Space::CameraSpace)) {
        transform.SetPosition(KeptInside(touch.position, at, transform.LaidOutRect(), screen));
        return;
    }
    const Camera* camera = Camera::Primary();
    if (!camera) {
        transform.SetPosition(touch.position);
        return;
    }
    const Vec2 a = camera->ScreenToWorld(screen.Min());
    const Vec2 b = camera->ScreenToWorld(screen.Max());
    const Rect view{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    const auto* collider = item.GetComponent<Collider2D>();
    const Rect bounds = collider && collider->IsLive() ? collider->Bounds() : Rect{at.x, at.y, 0, 0};
    transform.SetPosition(KeptInside(camera->ScreenToWorld(touch.position), at, bounds, view));
}

void Draggable::BringContactsUpToDate(const Component& item) {
    if (const auto* collider = item.GetComponent<Collider2D>(); collider && collider->IsLive()) {
        Physics2D::UpdateContacts(*collider);
    }
}

void Draggable::OnPointerDown(const PointerEvent& event) {
    if (Input::MouseHeld(1) && !Input::MouseHeld(0)) return;
    // A second finger does not take the item, nor another item while one is held.
    if (grabbed || !IsFirstTouch(event.pointerId)) return;
    Log::Info("Grabbed item: {0}", Owner().Name());
    grabbed = true;
    finger = event.pointerId;
}

void Draggable::OnPointerUp(const PointerEvent& event) {
    if (Input::MouseReleased(1) && !Input::MouseReleased(0)) return;
    // Only the finger that holds the item lets it go.
    if (!grabbed || event.pointerId != finger) return;
    BringContactsUpToDate(*this);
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
