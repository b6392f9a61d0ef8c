/*
 * Flips the sign of a stored x scale when the facing side changes, then writes that scale back to
 * the object.
 */
#include "game/worldmap/Direction.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void Direction::Describe(TypeBuilder<Direction>& type) {
    type.Field("FacingRight", &Direction::FacingRight).Method("CheckDirection", &Direction::CheckDirection);
}

void Direction::Start() { scale = GetTransform().LocalScale(); }

void Direction::CheckDirection(float direction) {
    const float x = GetTransform().Position().x;
    // At x 5 and facing left, a point at 5 turns right; facing right, it fails here and turns left
    // below.
    if (direction >= x && !FacingRight) {
        FacingRight = true;
        scale.x = -scale.x;
    } else if (direction <= x && FacingRight) {
        FacingRight = false;
        scale.x = -scale.x;
    }
    GetTransform().SetLocalScale(scale);
}

}  // namespace simmer
