#pragma once

#include "engine/core/Component.h"
#include "game/input/SwipeEvent.h"

namespace simmer {

// The scene's one relay of every correctly directed swipe of every swipe
// target, so authored listeners (sounds, counters) react in one place.
class SwipeDirectionListener : public Component {
public:
    static void Describe(TypeBuilder<SwipeDirectionListener>& type);

    SwipeEvent OnCorrectSwipe;

    void InvokeOnCorrectSwipe(SwipeData swipeData);

    void OnCreate() override;
    void OnDisable() override;
};

}  // namespace simmer
