#pragma once

#include "engine/render/Renderer2D.h"

namespace simmer {

struct DrawDevice;

// The player's overlays, drawn over everything else.
void DrawTiltIndicator(DrawDevice& device, const Renderer2D::TiltIndicator& tilt);

}  // namespace simmer
