#pragma once

namespace simmer {

// Objectives and the manager that runs them, cutting included.
void RegisterObjectivesTypes();

}  // namespace simmer
