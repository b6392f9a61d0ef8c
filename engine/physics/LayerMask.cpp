/*
 * Combines named layers into a bit mask: layers 1 and 3 give 10.
 */
#include "engine/physics/LayerMask.h"

#include "engine/data/TypeRegistry.h"

namespace simmer {

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) mask |= Of(TypeRegistry::LayerByName(name));
    return mask;
}

}  // namespace simmer
