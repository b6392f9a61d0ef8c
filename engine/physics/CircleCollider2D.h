#pragma once

#include "engine/physics/Collider2D.h"

namespace simmer {

// A circle around the collider's origin. A zero radius takes half the smaller
// side of the laid-out rectangle on UI objects (and half a unit elsewhere).
class CircleCollider2D : public Collider2D {
public:
    static void Describe(TypeBuilder<CircleCollider2D>& type);

    float radius = 0;

    bool BuildWorldShape(WorldShape& out) const override;
};

}  // namespace simmer
