#pragma once

namespace simmer {

// Ratings: their calculation, display and reset.
void RegisterRatingTypes();

}  // namespace simmer
