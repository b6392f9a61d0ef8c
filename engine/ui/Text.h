#pragma once

#include <span>
#include <string>

#include "engine/ui/Graphic.h"

namespace simmer {

template <class E>
struct EnumName;

// A UI text, drawn in the game's font within its rectangle.
class Text : public Graphic {
public:
    static void Describe(TypeBuilder<Text>& type);

    enum class Alignment { TopLeft, TopCenter, CenterLeft, Center, BottomCenter };

    std::string text;
    int fontSize = 40;
    Alignment alignment = Alignment::Center;
    bool bold = false;
    // Drawn smaller (down to half the size) when it wraps to more lines than its rectangle holds.
    bool shrinkToFit = false;

    void SetText(const std::string& value) { text = value; }
};

std::span<const EnumName<Text::Alignment>> EnumNamesOf(Text::Alignment);

}  // namespace simmer
