#pragma once

#include <cstdint>

namespace simmer::pixel_rows {

// Rows of ARGB8888 pixels drawn by hand into the software target (SoftwareBlend.cpp), as SDL
// draws them on the desktop: several pixels at a time where the processor has the vector
// instructions for it (SSE2, NEON), one at a time elsewhere, with the same pixels either way.
// A colour or a tint is given as a pixel too.
using Pixel = std::uint32_t;

// A picture with its own alpha over the target.
void BlendRow(const Pixel* source, Pixel* target, int count);
// A picture tinted (each channel times the tint's / 255), over the target when `blend`, else
// replacing it.
void TintRow(const Pixel* source, Pixel* target, int count, Pixel tint, bool blend);
// A see-through colour over the target; the target's alpha is kept.
void VeilRow(Pixel* row, int count, Pixel colour);

// The same, one pixel: what the rows give for each of theirs.
Pixel Blended(Pixel source, Pixel target);
Pixel Tinted(Pixel source, Pixel target, Pixel tint, bool blend);
Pixel Veiled(Pixel target, Pixel colour);

}  // namespace simmer::pixel_rows
