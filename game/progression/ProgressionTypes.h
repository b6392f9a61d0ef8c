#pragma once

namespace simmer {

// Stages, steps and the recipe's progression between them.
void RegisterProgressionTypes();

}  // namespace simmer
