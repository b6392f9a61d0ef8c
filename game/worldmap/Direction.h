#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace simmer {

// Turns a character to face where it goes, by mirroring its scale.
class Direction : public Component {
public:
    static void Describe(TypeBuilder<Direction>& type);

    bool FacingRight = true;
    Vec2 scale{1, 1};  // the object's own scale, taken before the first frame

    // Turns towards the world x coordinate `direction`; a point right at the character turns it round.
    void CheckDirection(float direction);

    void Start() override;
};

}  // namespace simmer
