#pragma once

#include <string>

#include "engine/core/Math.h"

namespace simmer {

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
};

// How much of a picture shows: all of it, or a share cut from one side or swept round.
struct PictureCut {
    enum class Kind { Whole, FromLeft, FromBottom, Radial };
    Kind kind = Kind::Whole;
    float share = 1;
};

// What a draw pass draws with, in the logical screen's units, y upwards.
// The renderer hands one to each pass of a frame (see Renderer2D::AddPass).
class Painter {
public:
    Painter(DrawDevice& device, TextureCache& textures, TextCache& texts)
        : device_(device), textures_(textures), texts_(texts) {}

    float Width() const;
    float Height() const;

    void FillRect(const Rect& rect, Color color);
    // A sprite stretched over the rectangle (or fitted inside it keeping its
    // proportions), tinted; without a sprite, the rectangle filled.
    void DrawPicture(Sprite* sprite, Rect rect, Color color, PictureCut cut = {}, bool keepProportions = false);
    // Wrapped at the rectangle's width; rasterised once per text, size and colour.
    void DrawText(const std::string& text, const TextStyle& style, const Rect& rect, Color color);

private:
    DrawDevice& device_;
    TextureCache& textures_;
    TextCache& texts_;
};

}  // namespace simmer
