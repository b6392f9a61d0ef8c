#pragma once

#include <span>

#include "engine/ui/Graphic.h"

namespace simmer {

class Sprite;
template <class E>
struct EnumName;

// A UI picture: a sprite tinted by its colour, optionally filled only in part,
// or sliced: its corners kept at their own size and its sides and middle
// stretched, so a frame keeps its thickness at any size.
class Image : public Graphic {
public:
    static void Describe(TypeBuilder<Image>& type);

    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical, Clockwise };

    Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fill = 1;  // 0..1, for filled images
    bool preserveAspect = false;
    // For sliced images: how far the corners reach in from the left and right
    // edges (x) and from the bottom and top edges (y), in the sprite's own pixels.
    Vec2 sliceBorder;

    // Sizes the rectangle to the sprite's own pixel size.
    void SizeToSprite();
};

std::span<const EnumName<Image::Type>> EnumNamesOf(Image::Type);
std::span<const EnumName<Image::FillMethod>> EnumNamesOf(Image::FillMethod);

}  // namespace simmer
