#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class Animator;
struct SwipeData;

// A pan that flips its contents the way the player swiped.
class PanAnimationController : public Component {
public:
    static void Describe(TypeBuilder<PanAnimationController>& type);

    void OnCreate() override;
    // Bound to a swipe event.
    void FlipPan(SwipeData swipeData);

private:
    Ref<Animator> animator;
};

}  // namespace simmer
