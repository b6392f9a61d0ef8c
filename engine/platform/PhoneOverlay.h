#pragma once

#include "engine/render/Renderer2D.h"

namespace simmer {

class VirtualPhone;

// The phone's motion as the desktop shows it, over everything else: a bubble level in the
// top-right corner while the phone is tipped from its resting posture or shaken, and beside
// it a small phone that jiggles while shaken and turns while flipped. A draw pass, added last.
Renderer2D::DrawPass PhoneOverlay(const VirtualPhone& phone);

}  // namespace simmer
