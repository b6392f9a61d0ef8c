#pragma once

namespace simmer {

// Canvases, rects, graphics, controls and layout.
void RegisterUiTypes();

}  // namespace simmer
