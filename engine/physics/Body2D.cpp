/*
 * Exposes the body's gravity scale and velocity as named fields.
 */
#include "engine/physics/Body2D.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void Body2D::Describe(TypeBuilder<Body2D>& type) {
    type.Field("gravityScale", &Body2D::gravityScale).Field("velocity", &Body2D::velocity);
}

}  // namespace simmer
