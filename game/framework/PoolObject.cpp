/*
 * Switches a pooled copy off through its owner and registers that call by name.
 */
#include "game/framework/PoolObject.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void PoolObject::Destroy() { Owner().SetActive(false); }

void PoolObject::Describe(TypeBuilder<PoolObject>& type) { type.Method("Destroy", &PoolObject::Destroy); }

}  // namespace simmer
