#include "game/restaurant/Chair.h"

#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider2D.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/DroppableToChair.h"
#include "game/restaurant/SpriteOutline.h"

namespace simmer {

void Chair::Describe(TypeBuilder<Chair>& type) { type.Field("isOccupied", &Chair::isOccupied); }

void Chair::Start() {
    spriteOutline = GetComponent<SpriteOutline>();
    if (SpriteOutline* outline = spriteOutline.Get()) outline->SetEnabled(false);
}

namespace {
// Only a customer the finger holds lights a chair: one standing in line, or
// one just leaving the seat it sat on, does not.
bool HeldCustomer(const Collider2D& other) {
    if (!other.GetComponent<Customer>()) return false;
    const auto* drag = other.GetComponent<DroppableToChair>();
    return drag && drag->IsLive() && drag->Grabbed();
}
}  // namespace

void Chair::OnTriggerStay(Collider2D& other) {
    if (isOccupied || !HeldCustomer(other)) return;
    if (SpriteOutline* outline = spriteOutline.Get()) outline->SetEnabled(true);
}

void Chair::OnTriggerExit(Collider2D& other) {
    if (!other.GetComponent<Customer>()) return;
    if (SpriteOutline* outline = spriteOutline.Get()) outline->SetEnabled(false);
}

SpriteOutline* Chair::GetSpriteOutline() const { return spriteOutline.Get(); }
}  // namespace simmer
