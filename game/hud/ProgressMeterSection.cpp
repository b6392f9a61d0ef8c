/*
 * Supplies the text names of the meter states and describes a band's state and image.
 */
#include "game/hud/ProgressMeterSection.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace simmer {

namespace {
constexpr EnumName<ProgressMeterState> kStates[] = {
    {"Awful", ProgressMeterState::Awful},
    {"Good", ProgressMeterState::Good},
    {"Great", ProgressMeterState::Great},
    {"Perfect", ProgressMeterState::Perfect},
};
}  // namespace

// The argument only selects the overload by its type. The span stays valid because kStates lives
// as long as the program.
std::span<const EnumName<ProgressMeterState>> EnumNamesOf(ProgressMeterState) { return kStates; }

void ProgressMeterSection::Describe(TypeBuilder<ProgressMeterSection>& type) {
    type.Field("state", &ProgressMeterSection::state).Field("meter", &ProgressMeterSection::meter);
}

}  // namespace simmer
