/*
 * A scene-wide meeting point for correct swipes: it is found through the singleton registry, and
 * whoever has judged a swipe passes it in to reach the listeners of OnCorrectSwipe.
 */
#include "game/input/SwipeDirectionListener.h"

#include "engine/data/TypeBuilder.h"
#include "game/framework/SingletonManager.h"

namespace simmer {

void SwipeDirectionListener::Describe(TypeBuilder<SwipeDirectionListener>& type) {
    type.Field("OnCorrectSwipe", &SwipeDirectionListener::OnCorrectSwipe)
        .Method("InvokeOnCorrectSwipe", &SwipeDirectionListener::InvokeOnCorrectSwipe);
}

void SwipeDirectionListener::OnCreate() { SingletonManager::Register(this); }

void SwipeDirectionListener::OnDisable() {
    if (SingletonManager::GetInstance<SwipeDirectionListener>() == this) {
        SingletonManager::UnRegister<SwipeDirectionListener>();
    }
}

// Does not check the direction; the caller must have done so.
void SwipeDirectionListener::InvokeOnCorrectSwipe(SwipeData swipeData) { OnCorrectSwipe.Invoke(swipeData); }

}  // namespace simmer
