#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace simmer {

// Makes the colliders of its object fall under gravity (scaled by
// `gravityScale`); the transform then follows the simulation. Without one, or
// with a gravity scale of 0, colliders follow their transforms as the game
// moves them.
class Body2D : public Component {
public:
    static void Describe(TypeBuilder<Body2D>& type);

    float gravityScale = 1;
    Vec2 velocity;  // world units per second, while simulated

    bool Simulated() const { return IsLive() && gravityScale != 0; }
};

}  // namespace simmer
