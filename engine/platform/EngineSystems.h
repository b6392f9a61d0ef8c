#pragma once

namespace simmer {

class Engine;

// Plugs the engine's own systems into the frame: input and pointer routing.
// The player and the test harness both call it, so both run the same frame.
void InstallEngineSystems(Engine& engine);

}  // namespace simmer
