#pragma once

#include <cstdint>
#include <span>

#include "engine/data/EnumName.h"

namespace simmer {

// Bit flags: one bit per plain direction, a diagonal is one horizontal and one vertical bit.
enum class SwipeDirection : std::int32_t {
    None = 0,
    Left = 1,
    Right = 2,
    Up = 4,
    Down = 8,
    LeftUp = 5,
    RightUp = 6,
    LeftDown = 9,
    RightDown = 10,
};

constexpr SwipeDirection operator|(SwipeDirection a, SwipeDirection b) {
    return static_cast<SwipeDirection>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
// True when `value` holds every bit of `bits` (every value with Down: Down, LeftDown, RightDown).
constexpr bool HasDirection(SwipeDirection value, SwipeDirection bits) {
    return (static_cast<std::int32_t>(value) & static_cast<std::int32_t>(bits)) == static_cast<std::int32_t>(bits);
}

std::span<const EnumName<SwipeDirection>> EnumNamesOf(SwipeDirection);
const char* ToString(SwipeDirection direction);

}  // namespace simmer
