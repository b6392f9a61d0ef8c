/*
 * Registers the stage's display name, its one field, by name.
 */
#include "game/framework/StageData.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void StageData::Describe(TypeBuilder<StageData>& type) { type.Field("DisplayName", &StageData::DisplayName); }

}  // namespace simmer
