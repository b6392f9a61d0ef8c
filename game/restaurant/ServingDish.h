#pragma once

#include "engine/core/Component.h"

namespace simmer {

class Order;

// A dish shown in the world: its sprite renderer takes the dish's picture.
class ServingDish : public Component {
public:
    static void Describe(TypeBuilder<ServingDish>& type);

    Order* OrderType = nullptr;

    void OnCreate() override;
};

}  // namespace simmer
