/*
 * Registers the collider and body types with the type registry. Collider2D comes first, ahead of
 * the box, polygon and circle types whose descriptions name it as their base.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace simmer {

void RegisterPhysicsTypes() {
    TypeRegistry::Register<Collider2D>();
    TypeRegistry::Register<BoxCollider2D>();
    TypeRegistry::Register<PolygonCollider2D>();
    TypeRegistry::Register<CircleCollider2D>();
    TypeRegistry::Register<Body2D>();
}

}  // namespace simmer
