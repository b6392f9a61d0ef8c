#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/input/SwipeDirection.h"
#include "game/input/SwipeEvent.h"

namespace simmer {

class AnimationController;
class SwipeDirectionListener;

// A swipe target: fires when a swipe of exactly its direction happens.
// A target whose direction is None never fires.
class Swipeable : public Component {
public:
    static void Describe(TypeBuilder<Swipeable>& type);

    simmer::SwipeDirection SwipeDirection = simmer::SwipeDirection::None;
    // The hint animation that shows this direction.
    AnimationController* SwipeAnimatorPrompt = nullptr;
    Event<> OnCorrectSwipe;
    SwipeEvent OnCorrectSwipeDirection;

    void VerifySwipe(SwipeData swipeData);

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<SwipeDirectionListener> swipeDirectionListener;
};

}  // namespace simmer
