#pragma once

namespace simmer {

// Cameras, renderers and particle effects, and the "sprite" asset kind: the
// SVG and PNG files in a "sprites" folder.
void RegisterRenderTypes();

}  // namespace simmer
