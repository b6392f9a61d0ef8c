#pragma once

namespace simmer {

// Describes every engine and game class to the type registry of the running
// engine, and names the game's layers. Call once at the start of a run.
void RegisterGameTypes();

}  // namespace simmer
