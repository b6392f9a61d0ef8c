/*
 * Pairs each Grade with its name in one static table that the returned span points into; a new
 * grade needs a row here.
 */
#include "game/framework/Grade.h"

namespace simmer {

namespace {
constexpr EnumName<Grade> kGradeNames[] = {
    {"Ungraded", Grade::Ungraded},
    {"S", Grade::S},
    {"A", Grade::A},
    {"B", Grade::B},
    {"C", Grade::C},
    {"D", Grade::D},
    {"E", Grade::E},
    {"F", Grade::F},
};
}  // namespace

std::span<const EnumName<Grade>> EnumNamesOf(Grade) { return kGradeNames; }

const char* ToString(Grade grade) { return EnumToString(grade); }

}  // namespace simmer
