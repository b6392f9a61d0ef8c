#pragma once

namespace simmer {

// Describes every engine and game class to the type registry of the running
// engine (the engine's first, then each game folder's), and names the game's
// layers. Every run that loads content calls it once at its start.
void RegisterGameTypes();

}  // namespace simmer
