#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace simmer {

class Order;

// The dishes customers order from, each as likely as the others.
class Menu : public Component {
public:
    static void Describe(TypeBuilder<Menu>& type);

    std::vector<Order*> MenuList;

    // A dish drawn uniformly from MenuList; none when the list is empty.
    Order* ChooseOrder() const;

    std::vector<std::string> AuthoredFaults() const;
};

}  // namespace simmer
