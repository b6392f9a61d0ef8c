/*
 * Gives the type system a text's fields and SetText by name, on top of what Graphic describes, and
 * pairs the alignments with text names. An alignment added to the enum needs a row here and a case
 * in the UI pass's StyleOf.
 */
#include "engine/ui/Text.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {
namespace {
constexpr EnumName<Text::Alignment> kAlignments[] = {
    {"TopLeft", Text::Alignment::TopLeft},           {"TopCenter", Text::Alignment::TopCenter},
    {"CenterLeft", Text::Alignment::CenterLeft},     {"Center", Text::Alignment::Center},
    {"BottomCenter", Text::Alignment::BottomCenter},
};
}  // namespace

std::span<const EnumName<Text::Alignment>> EnumNamesOf(Text::Alignment) { return kAlignments; }

void Text::Describe(TypeBuilder<Text>& type) {
    type.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Field("shrinkToFit", &Text::shrinkToFit)
        .Method("SetText", &Text::SetText);
}

}  // namespace simmer
