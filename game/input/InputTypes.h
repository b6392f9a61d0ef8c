#pragma once

namespace simmer {

// Touch and motion gestures: swipes, circles, tilts and taps.
void RegisterInputTypes();

}  // namespace simmer
