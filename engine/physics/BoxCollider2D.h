#pragma once

#include "engine/physics/Collider2D.h"

namespace simmer {

// A rectangle centred on the collider's origin. A zero size takes the laid-out
// rectangle on UI objects (and one unit square elsewhere).
class BoxCollider2D : public Collider2D {
public:
    static void Describe(TypeBuilder<BoxCollider2D>& type);

    Vec2 size;

    bool BuildWorldShape(WorldShape& out) const override;
};

}  // namespace simmer
