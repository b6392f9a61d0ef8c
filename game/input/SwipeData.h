#pragma once

#include "engine/core/Math.h"
#include "game/input/SwipeDirection.h"

namespace simmer {

template <class T>
class TypeBuilder;

// One finished touch: where it began and ended on the screen, and the direction its detector decided.
struct SwipeData {
    static void Describe(TypeBuilder<SwipeData>& type);

    Vec2 StartPosition;
    Vec2 EndPosition;
    SwipeDirection Direction = SwipeDirection::None;
};

}  // namespace simmer
