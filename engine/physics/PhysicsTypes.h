#pragma once

namespace simmer {

// Colliders and bodies.
void RegisterPhysicsTypes();

}  // namespace simmer
