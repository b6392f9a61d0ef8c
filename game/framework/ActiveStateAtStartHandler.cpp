/*
 * Exposes the start flag to authored data; Start, in the header, applies it.
 */
#include "game/framework/ActiveStateAtStartHandler.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void ActiveStateAtStartHandler::Describe(TypeBuilder<ActiveStateAtStartHandler>& type) {
    type.Field("activeAtStart", &ActiveStateAtStartHandler::activeAtStart);
}

}  // namespace simmer
