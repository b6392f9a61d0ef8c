#pragma once

#include <cstdint>
#include <span>

#include "engine/data/EnumName.h"

namespace simmer {

// The stove's heat, as the knob's bands give it.
enum class HeatSetting : std::int32_t { Off = 0, Low = 1, Medium = 2, High = 3 };

const char* ToString(HeatSetting setting);
std::span<const EnumName<HeatSetting>> EnumNamesOf(HeatSetting);

}  // namespace simmer
