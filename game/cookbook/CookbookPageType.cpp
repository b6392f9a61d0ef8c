/*
 * Ties each page type to its name through one table, used both for the list of names and for
 * turning a value into text.
 */
#include "game/cookbook/CookbookPageType.h"

namespace simmer {
namespace {
// A value added to the enum needs a row here, or ToString returns its number.
constexpr EnumName<CookbookPageType> kPageTypeNames[] = {
    {"Title100Description100", CookbookPageType::Title100Description100},
    {"Title100ImageLeft30Description70", CookbookPageType::Title100ImageLeft30Description70},
    {"Title100Description50Description50", CookbookPageType::Title100Description50Description50},
    {"ImageLeft30FullHeightTitle70Description70", CookbookPageType::ImageLeft30FullHeightTitle70Description70},
    {"ImageLeft50FullHeightTitle50Description50", CookbookPageType::ImageLeft50FullHeightTitle50Description50},
    {"Title100ListGrid", CookbookPageType::Title100ListGrid},
};
}  // namespace

// The argument is unused: its type alone selects this overload. The span stays valid because the
// table has static storage.
std::span<const EnumName<CookbookPageType>> EnumNamesOf(CookbookPageType) { return kPageTypeNames; }

std::string ToString(CookbookPageType pageType) {
    for (const auto& entry : kPageTypeNames) {
        if (entry.value == pageType) return entry.name;
    }
    return std::to_string(static_cast<std::int32_t>(pageType));
}

}  // namespace simmer
