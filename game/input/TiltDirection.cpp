/*
 * Supplies the text name of each tilt direction for code that works with enums by name.
 */
#include "game/input/TiltDirection.h"

namespace simmer {

namespace {
constexpr EnumName<TiltDirection> kTiltDirectionNames[] = {
    {"None", TiltDirection::None}, {"Up", TiltDirection::Up},       {"Down", TiltDirection::Down},
    {"Left", TiltDirection::Left}, {"Right", TiltDirection::Right},
};
}  // namespace

// The argument's value is ignored; its type picks the overload. The span stays valid because the
// table is static.
std::span<const EnumName<TiltDirection>> EnumNamesOf(TiltDirection) { return kTiltDirectionNames; }

}  // namespace simmer
