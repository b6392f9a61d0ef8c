/*
 * Numbers run-local holders and component kinds from two separate process-wide counters, and
 * resolves a holder's id to its slot in the current engine.
 */
#include "engine/core/RunLocal.h"

#include "engine/core/ComponentKind.h"
#include "engine/core/Engine.h"

namespace simmer::detail {

std::size_t NextRunLocalId() {
    static std::size_t next = 0;
    return next++;
}

std::unique_ptr<RunLocalSlot>& CurrentRunLocalSlot(std::size_t id) { return Engine::Current().RunLocalSlot(id); }

std::size_t NextComponentKindId() {
    static std::size_t next = 0;
    return next++;
}

}  // namespace simmer::detail
