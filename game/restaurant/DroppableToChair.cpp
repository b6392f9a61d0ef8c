#include "game/restaurant/DroppableToChair.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/PointerEvent.h"
#include "game/kitchen/Draggable.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/SpriteOutline.h"

namespace simmer {

void DroppableToChair::Describe(TypeBuilder<DroppableToChair>&) {}

void DroppableToChair::Update() {
    if (grabbed) Draggable::FollowTouch(*this, nullptr, finger);
}

// A contact that begins counts as one going on: the drop may come in the very
// frame the customer reaches the chair.
void DroppableToChair::OnTriggerEnter(Collider2D& other) { OnTriggerStay(other); }

void DroppableToChair::OnTriggerStay(Collider2D& other) {
    if (auto* seat = other.GetComponent<Chair>()) chair = seat;
}

// Leaving anything else (another customer, a waypoint) keeps the chair it is over.
void DroppableToChair::OnTriggerExit(Collider2D& other) {
    if (other.GetComponent<Chair>() == chair.Get()) chair.Reset();
}

void DroppableToChair::OnPointerDown(const PointerEvent& event) {
    // A second finger does not take the customer, nor another while one is held.
    if (grabbed || !Draggable::IsFirstTouch(event.pointerId)) return;
    const auto* customer = GetComponent<Customer>();
    // Only a customer still waiting to be seated goes by hand (one already leaving does not).
    if (customer && customer->curState != Customer::FSMState::Idle) return;
    grabbed = true;
    finger = event.pointerId;
    grabPosition = GetTransform().Position();
    SetOutline(true);
}

void DroppableToChair::OnPointerUp(const PointerEvent& event) {
    if (!grabbed || event.pointerId != finger) return;
    Draggable::BringContactsUpToDate(*this);
    grabbed = false;
    Chair* seat = chair.Get();
    auto* customer = GetComponent<Customer>();
    // Out of patience while held, it is already on its way out: it is not seated.
    if (!seat || seat->isOccupied || !customer || customer->curState != Customer::FSMState::Idle) {
        SpringBack();
        return;
    }
    Log::Info("Dropped {0} to {1}", Owner().Name(), seat->Name());
    seat->isOccupied = true;
    GetTransform().SetPosition(seat->GetTransform().Position());
    GetTransform().SetRotation(seat->GetTransform().Rotation());
    customer->SetMyChair(seat);
    SetOutline(false);
    if (SpriteOutline* outline = seat->GetSpriteOutline()) outline->SetEnabled(false);
    customer->curState = Customer::FSMState::Ordering;
}

// A customer let go of by a switch of scene or a leave is not left hanging in the air.
void DroppableToChair::OnDisable() {
    if (grabbed) SpringBack();
}

void DroppableToChair::SpringBack() {
    grabbed = false;
    GetTransform().SetPosition(grabPosition);
    SetOutline(false);
}

void DroppableToChair::SetOutline(bool on) const {
    if (auto* outline = GetComponent<SpriteOutline>()) outline->SetEnabled(on);
}

Chair* DroppableToChair::ChairUnder() const { return chair.Get(); }
}  // namespace simmer
