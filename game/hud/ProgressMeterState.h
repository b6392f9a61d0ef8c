#pragma once

#include <cstdint>
#include <span>

#include "engine/data/EnumName.h"

namespace simmer {

// The bands of a progress meter, from the bottom up.
enum class ProgressMeterState : std::int32_t { Awful = 0, Good = 1, Great = 2, Perfect = 3 };

std::span<const EnumName<ProgressMeterState>> EnumNamesOf(ProgressMeterState);

}  // namespace simmer
