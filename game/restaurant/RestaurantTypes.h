#pragma once

namespace simmer {

// The layer of the restaurant's customers, which the cook's taps look for.
inline constexpr int kCustomerLayer = 9;

// The restaurant: customers, chairs, the queue, orders and serving.
void RegisterRestaurantTypes();

}  // namespace simmer
