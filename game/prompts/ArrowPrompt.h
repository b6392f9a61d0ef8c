#pragma once

#include "engine/core/Component.h"
#include "game/input/SwipeDirection.h"

namespace simmer {

// An arrow hint: the direction a swipe area below it asks for.
class ArrowPrompt : public Component {
public:
    static void Describe(TypeBuilder<ArrowPrompt>& type);

    simmer::SwipeDirection SwipeDirection = simmer::SwipeDirection::None;
};

}  // namespace simmer
