#pragma once

#include "engine/core/Component.h"

namespace simmer {

// A draggable tool that knows whether it is inside the cookware.
class KitchenUtensil : public Component {
public:
    static void Describe(TypeBuilder<KitchenUtensil>& type);

    bool InCookware() const { return inCookware; }
    void SetInCookware(bool value) { inCookware = value; }

    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;

private:
    bool inCookware = false;
};

}  // namespace simmer
