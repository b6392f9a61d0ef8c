/*
 * Pairs each heat setting with its name. EnumNamesOf ignores its argument's value: the type alone
 * picks this table among the overloads.
 */
#include "game/kitchen/HeatSetting.h"

namespace simmer {
namespace {
constexpr EnumName<HeatSetting> kNames[] = {
    {"Off", HeatSetting::Off},
    {"Low", HeatSetting::Low},
    {"Medium", HeatSetting::Medium},
    {"High", HeatSetting::High},
};
}  // namespace

std::span<const EnumName<HeatSetting>> EnumNamesOf(HeatSetting) { return kNames; }

const char* ToString(HeatSetting setting) { return EnumToString(setting); }

}  // namespace simmer
