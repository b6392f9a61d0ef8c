#pragma once

#include <cstdint>
#include <span>

#include "engine/data/EnumName.h"

namespace simmer {

// The letter grade of a played stage; Ungraded when it has none.
enum class Grade : std::int32_t { Ungraded = 0, S = 1, A = 2, B = 3, C = 4, D = 5, E = 6, F = 7 };

const char* ToString(Grade grade);
std::span<const EnumName<Grade>> EnumNamesOf(Grade);

}  // namespace simmer
