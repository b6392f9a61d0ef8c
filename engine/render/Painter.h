#pragma once

#include <array>
#include <string>

#include "engine/core/Math.h"

namespace simmer {

class ParticleEffect;
class Sprite;
struct DrawDevice;
class TextureCache;
class TextCache;

// How a text sits in its rectangle.
struct TextStyle {
    enum class Vertical { Top, Middle, Bottom };
    int fontSize = 0;  // logical pixels
    bool bold = false;
    bool centred = false;  // across; otherwise from the left edge
    Vertical vertical = Vertical::Top;
    // A text taller than its rectangle when wrapped is drawn smaller until it fits
    // (down to half its size).
    bool shrinkToFit = false;
};

// How much of a picture shows: all of it, or a share cut from one side or swept round.
struct PictureCut {
    enum class Kind { Whole, FromLeft, FromBottom, Radial };
    Kind kind = Kind::Whole;
    float share = 1;
};

// A turn of what is drawn about a point of the screen: degrees anticlockwise,
// as a transform's rotation has them. No degrees: drawn as it stands.
struct Turn {
    float degrees = 0;
    Vec2 pivot;
};

// How far in from each edge a picture's corners and sides reach, in the
// sprite's own pixels (one pixel is one logical unit when drawn).
struct SliceInsets {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

// One of the nine pieces of a sliced picture: where it is drawn, and which part
// of the picture it shows as shares of the picture's width and height (y upwards).
struct PictureSlice {
    Rect target;
    Rect source;
};

// The nine pieces of a picture of `pictureSize` drawn over `target` with the
// corners kept at their own size, the sides stretched along and the middle
// stretched both ways; row by row from the bottom left. Where the target is
// narrower or lower than both insets together, the corners shrink alike so they
// meet without overlapping. Pieces of no size keep a zero-sized target.
std::array<PictureSlice, 9> SlicePicture(const Rect& target, Vec2 pictureSize, SliceInsets insets);

// What a draw pass draws with, in the logical screen's units, y upwards.
// The renderer hands one to each pass of a frame (see Renderer2D::AddPass).
class Painter {
public:
    Painter(DrawDevice& device, TextureCache& textures, TextCache& texts)
        : device_(device), textures_(textures), texts_(texts) {}
    // The device itself, for a pass that draws its own shapes in its units (y downwards).
    DrawDevice& Device() { return device_; }

    float Width() const;
    float Height() const;

    void FillRect(const Rect& rect, Color color);
    // A sprite stretched over the rectangle (or fitted inside it keeping its
    // proportions), tinted, then turned; without a sprite, the rectangle filled.
    void DrawPicture(Sprite* sprite, Rect rect, Color color, PictureCut cut = {}, bool keepProportions = false,
                     Turn turn = {});
    // A sprite drawn in nine pieces (see SlicePicture), so its frame keeps its
    // thickness and corners at any size, then turned; without a sprite, the rectangle filled.
    void DrawSliced(Sprite* sprite, const Rect& rect, Color color, SliceInsets insets, Turn turn = {});
    // The effect's particles at their screen positions, tinted.
    void DrawParticles(const ParticleEffect& effect, Color tint);
    // Wrapped at the rectangle's width; rasterised once per text, size and colour.
    void DrawText(const std::string& text, const TextStyle& style, const Rect& rect, Color color);

private:
    DrawDevice& device_;
    TextureCache& textures_;
    TextCache& texts_;
};

}  // namespace simmer
