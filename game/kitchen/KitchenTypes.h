#pragma once

namespace simmer {

// The kitchen simulation: cookware, ingredients, drag and drop, food-prep utensils.
void RegisterKitchenTypes();

}  // namespace simmer
