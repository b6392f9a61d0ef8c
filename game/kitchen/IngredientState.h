#pragma once

#include <cstdint>
#include <span>

#include "engine/data/EnumName.h"

namespace simmer {

// How far an ingredient is cooked.
enum class IngredientState : std::int32_t { Raw = 0, Undercooked = 1, Perfect = 2, Overcooked = 3 };

const char* ToString(IngredientState state);
std::span<const EnumName<IngredientState>> EnumNamesOf(IngredientState);

}  // namespace simmer
