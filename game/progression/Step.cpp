/*
 * Exposes the step's scene as its one described field; the rating and flags are not described.
 */
#include "game/progression/Step.h"

#include "engine/data/TypeBuilder.h"
#include "game/framework/SceneData.h"

namespace simmer {

void Step::Describe(TypeBuilder<Step>& type) { type.Field("StageScene", &Step::StageScene); }

}  // namespace simmer
