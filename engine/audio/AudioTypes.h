#pragma once

namespace simmer {

// Sound clips and the sources that play them.
void RegisterAudioTypes();

}  // namespace simmer
