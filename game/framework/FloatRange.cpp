/*
 * Passes the two authored bounds to the shared random source and exposes both as fields.
 */
#include "game/framework/FloatRange.h"

#include "engine/core/Random.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {

float FloatRange::RandomInRange() const { return Random::Range(Min, Max); }

void FloatRange::Describe(TypeBuilder<FloatRange>& type) {
    type.Field("Min", &FloatRange::Min).Field("Max", &FloatRange::Max);
}

}  // namespace simmer
