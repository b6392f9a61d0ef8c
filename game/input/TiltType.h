#pragma once

#include <cstdint>
#include <span>

#include "engine/data/EnumName.h"

namespace simmer {

// The axis a tilt detector watches: x for left and right, y for up and down.
enum class TiltType : std::int32_t { Horizontal = 0, Vertical = 1 };

std::span<const EnumName<TiltType>> EnumNamesOf(TiltType);

}  // namespace simmer
