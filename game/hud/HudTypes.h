#pragma once

namespace simmer {

// The step's HUD: objective lists, hints, counters, progress meters, and the
// demo's stand-in player.
void RegisterHudTypes();

}  // namespace simmer
