#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace simmer {

class Chair;
class Customer;

// Lets the player drag a waiting customer onto a free chair; a drop anywhere
// else puts the customer back where it was picked up.
class DroppableToChair : public Component {
public:
    static void Describe(TypeBuilder<DroppableToChair>& type);

    bool Grabbed() const { return grabbed; }
    Chair* ChairUnder() const;

    void Update() override;
    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerStay(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDisable() override;

private:
    void SpringBack();
    void SetOutline(bool on) const;

    bool grabbed = false;
    int finger = 0;  // the one holding it
    Ref<Chair> chair;
    Vec2 grabPosition;
};

}  // namespace simmer
