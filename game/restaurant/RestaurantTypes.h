#pragma once

namespace simmer {

void RegisterRestaurantTypes();

}  // namespace simmer
