#include "engine/ui/Text.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {
namespace {
constexpr EnumName<Text::Alignment> kAlignments[] = {
    {"UpperLeft", Text::Alignment::UpperLeft},       {"UpperCenter", Text::Alignment::UpperCenter},
    {"MiddleLeft", Text::Alignment::MiddleLeft},     {"MiddleCenter", Text::Alignment::MiddleCenter},
    {"LowerCenter", Text::Alignment::LowerCenter},
};
}  // namespace

std::span<const EnumName<Text::Alignment>> EnumNamesOf(Text::Alignment) { return kAlignments; }

void Text::Describe(TypeBuilder<Text>& type) {
    type.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Method("SetText", &Text::SetText);
}

}  // namespace simmer
