/*
 * Defines the tilt directions with fixed numeric values and declares the lookup of their names.
 */
#pragma once

#include <cstdint>
#include <span>

#include "engine/data/EnumName.h"

namespace simmer {

enum class TiltDirection : std::int32_t { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

std::span<const EnumName<TiltDirection>> EnumNamesOf(TiltDirection);

}  // namespace simmer
