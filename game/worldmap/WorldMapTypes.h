#pragma once

namespace simmer {

// The layer of the walking characters: waypoints glow and people offer to talk
// only for colliders on it.
inline constexpr int kCharacterLayer = 8;

// The world map, its waypoints and walkers, and the tap-to-walk street.
void RegisterWorldMapTypes();

}  // namespace simmer
