/*
 * Checks detected swipes against the direction of the ArrowPrompt found in its parents. While
 * enabled it listens to SwipeDetector and links its own direction event to the
 * SwipeDirectionListener singleton; disabling undoes both. An accepted swipe is passed to that
 * relay, then raised as a plain event, and at last the parent object is deactivated.
 */
#include "game/prompts/SwipeAreaPrompt.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/UiRect.h"
#include "game/framework/SingletonManager.h"
#include "game/input/SwipeDetector.h"
#include "game/input/SwipeDirectionListener.h"
#include "game/prompts/ArrowPrompt.h"

namespace simmer {

void SwipeAreaPrompt::Describe(TypeBuilder<SwipeAreaPrompt>& type) {
    type.Base<Prompt>()
        .Field("OnCorrectSwipe", &SwipeAreaPrompt::OnCorrectSwipe)
        .Field("OnCorrectSwipeDirection", &SwipeAreaPrompt::OnCorrectSwipeDirection)
        .Method("VerifySwipe", &SwipeAreaPrompt::VerifySwipe);
}

void SwipeAreaPrompt::OnCreate() {
    Prompt::OnCreate();
    rect = GetComponent<UiRect>();
    parent = Owner().Parent();
    const ArrowPrompt* arrow = GetComponentInParent<ArrowPrompt>();
    if (arrow) arrowPromptDirection = arrow->SwipeDirection;
    // A direction of None can never be matched, since VerifySwipe drops swipes without a direction
    // before comparing.
    if (!arrow || arrowPromptDirection == SwipeDirection::None) {
        ReportFault("No ArrowPrompt component found or direction has not been set properly.");
    }
}

void SwipeAreaPrompt::OnEnable() {
    // Kept in a member so that OnDisable removes the listener from the same object it was added
    // to.
    swipeDirectionListener = SingletonManager::GetInstance<SwipeDirectionListener>();
    SwipeDetector::OnSwipe().Subscribe(this, &SwipeAreaPrompt::VerifySwipe);
    if (SwipeDirectionListener* relay = swipeDirectionListener.Get()) {
        OnCorrectSwipeDirection.AddListener(relay, &SwipeDirectionListener::InvokeOnCorrectSwipe);
    }
}

// Mirrors OnEnable, so that showing the prompt again does not leave it subscribed twice. The relay
// reference is reset last because the removal still needs it.
void SwipeAreaPrompt::OnDisable() {
    inputInCorrectArea = false;
    SwipeDetector::OnSwipe().Unsubscribe(this, &SwipeAreaPrompt::VerifySwipe);
    if (SwipeDirectionListener* relay = swipeDirectionListener.Get()) {
        OnCorrectSwipeDirection.RemoveListener(relay, &SwipeDirectionListener::InvokeOnCorrectSwipe);
    }
    swipeDirectionListener.Reset();
}

void SwipeAreaPrompt::VerifySwipe(SwipeData swipeData) {
    if (swipeData.Direction == SwipeDirection::None) return;
    if (const UiRect* area = rect.Get(); area && area->ContainsScreenPoint(swipeData.StartPosition)) {
        inputInCorrectArea = true;
    }
    if (swipeData.Direction != arrowPromptDirection || !inputInCorrectArea) return;
    OnCorrectSwipeDirection.Invoke(swipeData);
    OnCorrectSwipe.Invoke();
    // Comes after both events, so their listeners run before the parent is switched off.
    if (SceneObject* visible = parent.Get()) visible->SetActive(false);
}

}  // namespace simmer
