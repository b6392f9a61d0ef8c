/*
 * Names the grades an objective can reach and describes the authored fields of a state.
 */
#include "game/objectives/ObjectiveState.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

namespace {
constexpr EnumName<ObjectiveState::Status> kStatusNames[] = {
    {"Perfect", ObjectiveState::Status::Perfect},
    {"Under", ObjectiveState::Status::Under},
    {"Over", ObjectiveState::Status::Over},
};
}  // namespace

// The unnamed argument just selects the overload by type. The table has static storage, so the
// returned span stays valid.
std::span<const EnumName<ObjectiveState::Status>> EnumNamesOf(ObjectiveState::Status) { return kStatusNames; }

const char* ToString(ObjectiveState::Status status) { return EnumToString(status); }

void ObjectiveState::Describe(TypeBuilder<ObjectiveState>& type) {
    type.Field("dialogueHint", &ObjectiveState::dialogueHint).Field("OnStateReached", &ObjectiveState::OnStateReached);
}

}  // namespace simmer
