#pragma once

namespace simmer {

// Animators, and the "controller" asset kind (<Name>.controller.json).
void RegisterAnimationTypes();

}  // namespace simmer
