/*
 * Gives the swipe directions their names, for the data layer and for printing.
 */
#include "game/input/SwipeDirection.h"

namespace simmer {

namespace {
// Covers each value the detector can build: it takes at most one of Left and Right and one of Up
// and Down.
constexpr EnumName<SwipeDirection> kDirectionNames[] = {
    {"None", SwipeDirection::None},         {"Left", SwipeDirection::Left},
    {"Right", SwipeDirection::Right},       {"Up", SwipeDirection::Up},
    {"Down", SwipeDirection::Down},         {"LeftUp", SwipeDirection::LeftUp},
    {"RightUp", SwipeDirection::RightUp},   {"LeftDown", SwipeDirection::LeftDown},
    {"RightDown", SwipeDirection::RightDown},
};
}  // namespace

// The argument only selects the overload; its value is not read.
std::span<const EnumName<SwipeDirection>> EnumNamesOf(SwipeDirection) { return kDirectionNames; }

const char* ToString(SwipeDirection direction) { return EnumToString(direction); }

}  // namespace simmer
