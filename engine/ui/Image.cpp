/*
 * Supplies the names and field descriptions of a UI picture, and fits its rectangle to its sprite
 * on request.
 */
#include "engine/ui/Image.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiRect.h"

namespace simmer {
namespace {
constexpr EnumName<Image::Type> kTypes[] = {
    {"Simple", Image::Type::Simple},
    {"Filled", Image::Type::Filled},
    {"Sliced", Image::Type::Sliced},
};
constexpr EnumName<Image::FillMethod> kFillMethods[] = {
    {"Horizontal", Image::FillMethod::Horizontal},
    {"Vertical", Image::FillMethod::Vertical},
    {"Clockwise", Image::FillMethod::Clockwise},
};
}  // namespace

// The unnamed argument is not read; its type alone picks the overload, and so the table.
std::span<const EnumName<Image::Type>> EnumNamesOf(Image::Type) { return kTypes; }
std::span<const EnumName<Image::FillMethod>> EnumNamesOf(Image::FillMethod) { return kFillMethods; }

void Image::Describe(TypeBuilder<Image>& type) {
    type.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fill", &Image::fill)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("sliceBorder", &Image::sliceBorder)
        .Method("SizeToSprite", &Image::SizeToSprite);
}

void Image::SizeToSprite() {
    auto* rect = GetComponent<UiRect>();
    // A missing rectangle or sprite, or a sprite without a positive width, leaves the size and
    // anchors as they were.
    if (!rect || !sprite || sprite->pixelSize.x <= 0) return;
    rect->size = sprite->pixelSize;
    // Bringing the anchors together stops the rectangle spanning a share of its parent: anchors
    // (0, 0) to (1, 1) both become (0, 0).
    rect->anchorTo = rect->anchorFrom;
}

}  // namespace simmer
