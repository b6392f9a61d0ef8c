/*
 * Filters the detector's swipes down to those matching this target's direction and passes them on.
 * Enabling subscribes VerifySwipe to the detector and hooks the scene's relay onto the target's
 * own directed event, so a match reaches the relay by the same path as other listeners. Disabling
 * undoes both, which keeps a target that is switched on and off from reporting a swipe twice.
 */
#include "game/input/Swipeable.h"

#include "engine/animation/AnimationController.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/SingletonManager.h"
#include "game/input/SwipeDetector.h"
#include "game/input/SwipeDirectionListener.h"

namespace simmer {

void Swipeable::Describe(TypeBuilder<Swipeable>& type) {
    type.Field("SwipeDirection", &Swipeable::SwipeDirection)
        .Field("SwipeAnimatorPrompt", &Swipeable::SwipeAnimatorPrompt)
        .Field("OnCorrectSwipe", &Swipeable::OnCorrectSwipe)
        .Field("OnCorrectSwipeDirection", &Swipeable::OnCorrectSwipeDirection)
        .Method("VerifySwipe", &Swipeable::VerifySwipe);
}

void Swipeable::OnEnable() {
    SwipeDetector::OnSwipe().Subscribe(this, &Swipeable::VerifySwipe);
    // Without a relay in the scene the target still fires its own events.
    swipeDirectionListener = SingletonManager::GetInstance<SwipeDirectionListener>();
    if (SwipeDirectionListener* relay = swipeDirectionListener.Get()) {
        OnCorrectSwipeDirection.AddListener(relay, &SwipeDirectionListener::InvokeOnCorrectSwipe);
    }
}

void Swipeable::OnDisable() {
    SwipeDetector::OnSwipe().Unsubscribe(this, &Swipeable::VerifySwipe);
    // The relay may be gone by now, in which case there is no listener to take off.
    if (SwipeDirectionListener* relay = swipeDirectionListener.Get()) {
        OnCorrectSwipeDirection.RemoveListener(relay, &SwipeDirectionListener::InvokeOnCorrectSwipe);
    }
    // The next OnEnable looks the relay up afresh, so no reference is kept while disabled.
    swipeDirectionListener.Reset();
}

void Swipeable::VerifySwipe(SwipeData swipeData) {
    // The enum needs its namespace here because the field SwipeDirection hides its name. Without
    // this test a target set to None would match a swipe of None.
    if (swipeData.Direction == simmer::SwipeDirection::None) return;
    // Exact match only: a diagonal does not count for its plain neighbours.
    if (swipeData.Direction != SwipeDirection) return;
    // Listeners that take the swipe data, the relay among them, run before those of the plain
    // event.
    OnCorrectSwipeDirection.Invoke(swipeData);
    OnCorrectSwipe.Invoke();
}

}  // namespace simmer
