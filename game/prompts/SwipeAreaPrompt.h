#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/input/SwipeData.h"
#include "game/input/SwipeDirection.h"
#include "game/input/SwipeEvent.h"
#include "game/prompts/Prompt.h"

namespace simmer {

class SwipeDirectionListener;
class UiRect;

// The area a swipe must start in, in the direction its arrow hint shows. An
// accepted swipe hides the visible prompt, its parent.
class SwipeAreaPrompt : public Prompt {
public:
    static void Describe(TypeBuilder<SwipeAreaPrompt>& type);

    Event<> OnCorrectSwipe;
    SwipeEvent OnCorrectSwipeDirection;

    void VerifySwipe(SwipeData swipeData);
    SwipeDirection ArrowPromptDirection() const { return arrowPromptDirection; }
    bool InputInCorrectArea() const { return inputInCorrectArea; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<UiRect> rect;
    Ref<SceneObject> parent;
    SwipeDirection arrowPromptDirection = SwipeDirection::None;
    bool inputInCorrectArea = false;
    Ref<SwipeDirectionListener> swipeDirectionListener;
};

}  // namespace simmer
