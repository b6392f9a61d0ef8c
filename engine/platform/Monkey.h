#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/ScriptCommand.h"

namespace simmer {

// A play of about `seconds` of game time, on a screen of `screenSize` pixels,
// by someone who presses anything:
// taps on controls and colliders (and anywhere), swipes, drags, circles, tilts,
// shakes, flips and keys, with pauses between. The same seed gives the same play; a
// ScriptRunner plays it, picking what tap-any and drag-any touch from its own seed.
std::vector<ScriptCommand> MonkeyPlay(std::uint32_t seed, float seconds, Vec2 screenSize);

}  // namespace simmer
