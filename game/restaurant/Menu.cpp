/*
 * Draws a dish at random from an authored list and reports a list that is empty or has gaps.
 */
#include "game/restaurant/Menu.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/TypeBuilder.h"
#include "game/restaurant/Order.h"

namespace simmer {

void Menu::Describe(TypeBuilder<Menu>& type) {
    type.Field("MenuList", &Menu::MenuList).Faults(&Menu::AuthoredFaults);
}

std::vector<std::string> Menu::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (MenuList.empty()) faults.emplace_back("No dishes in MenuList; customers cannot order");
    for (std::size_t i = 0; i < MenuList.size(); ++i) {
        if (!MenuList[i]) faults.push_back(Log::Format("Dish {0} of MenuList is missing", i));
    }
    return faults;
}

Order* Menu::ChooseOrder() const {
    if (MenuList.empty()) return nullptr;
    // With three dishes the index must be 0, 1 or 2, so this relies on Range leaving out its upper
    // bound. A missing entry can be drawn too.
    return MenuList[static_cast<std::size_t>(Random::Range(0, static_cast<int>(MenuList.size())))];
}

}  // namespace simmer
