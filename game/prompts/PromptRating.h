#pragma once

#include <cstdint>
#include <span>

#include "engine/data/EnumName.h"

namespace simmer {

// How well a prompt was answered; only Miss fails.
enum class PromptRating : std::int32_t { Miss = 0, Awful = 1, Bad = 2, Good = 3, Great = 4, Perfect = 5 };

std::span<const EnumName<PromptRating>> EnumNamesOf(PromptRating);

}  // namespace simmer
