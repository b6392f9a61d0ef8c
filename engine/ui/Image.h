#pragma once

#include <span>

#include "engine/ui/Graphic.h"

namespace simmer {

class Sprite;
template <class E>
struct EnumName;

// A UI picture: a sprite tinted by its colour, optionally filled only in part.
class Image : public Graphic {
public:
    static void Describe(TypeBuilder<Image>& type);

    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fill = 1;  // 0..1, for filled images
    bool preserveAspect = false;

    // Sizes the rectangle to the sprite's own pixel size.
    void SizeToSprite();
};

std::span<const EnumName<Image::Type>> EnumNamesOf(Image::Type);
std::span<const EnumName<Image::FillMethod>> EnumNamesOf(Image::FillMethod);

}  // namespace simmer
