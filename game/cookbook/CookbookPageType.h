#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/data/EnumName.h"

namespace simmer {

// The arrangement of a cookbook page: its areas and their share of the width in percent.
enum class CookbookPageType : std::int32_t {
    Title100Description100 = 0,
    Title100ImageLeft30Description70 = 1,
    Title100Description50Description50 = 2,
    ImageLeft30FullHeightTitle70Description70 = 3,
    ImageLeft50FullHeightTitle50Description50 = 4,
    Title100ListGrid = 5,
};

std::span<const EnumName<CookbookPageType>> EnumNamesOf(CookbookPageType);
// The type's name, or its number when it names no type.
std::string ToString(CookbookPageType pageType);

}  // namespace simmer
