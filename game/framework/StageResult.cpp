/*
 * Registers the grade and score of a stage result under their member names.
 */
#include "game/framework/StageResult.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void StageResult::Describe(TypeBuilder<StageResult>& type) {
    type.Field("Grade", &StageResult::Grade).Field("Score", &StageResult::Score);
}

}  // namespace simmer
