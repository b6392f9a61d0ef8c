/*
 * Registers the arrival event and the method that raises it by name, so both can be found without
 * compiled-in references.
 */
#include "game/kitchen/InPosition.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void InPosition::Describe(TypeBuilder<InPosition>& type) {
    type.Field("OnDestinationReached", &InPosition::OnDestinationReached)
        .Method("InvokeOnDestinationReached", &InPosition::InvokeOnDestinationReached);
}

}  // namespace simmer
