/*
 * Registers a resource's display name and its integer amount under their member names.
 */
#include "game/framework/Resource.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void Resource::Describe(TypeBuilder<Resource>& type) {
    type.Field("DisplayName", &Resource::DisplayName).Field("Value", &Resource::Value);
}

}  // namespace simmer
