/*
 * Describes the detector with no entries: its contact flag is not registered by name.
 */
#include "game/kitchen/IngredientDetector.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void IngredientDetector::Describe(TypeBuilder<IngredientDetector>&) {}

}  // namespace simmer
