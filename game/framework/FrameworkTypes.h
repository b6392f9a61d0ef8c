#pragma once

namespace simmer {

// Scenes and their loading, event channels and listeners, data records, the save
// store, the object pool, presentation helpers and the host's advertising.
void RegisterFrameworkTypes();

}  // namespace simmer
