#pragma once

#include "engine/core/Math.h"

namespace simmer {

class Collider2D;

// The result of a ray cast: no collider when nothing was hit.
struct RayHit {
    Collider2D* collider = nullptr;  // valid during the call that asked only
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace simmer
