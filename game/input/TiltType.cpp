/*
 * Supplies the text names of the two tilt axes, found by overload on the enum type.
 */
#include "game/input/TiltType.h"

namespace simmer {

namespace {
constexpr EnumName<TiltType> kTiltTypeNames[] = {{"Horizontal", TiltType::Horizontal}, {"Vertical", TiltType::Vertical}};
}  // namespace

std::span<const EnumName<TiltType>> EnumNamesOf(TiltType) { return kTiltTypeNames; }

}  // namespace simmer
