#include "game/framework/SceneHandler.h"

#include "game/framework/FadeRoutine.h"

namespace simmer {

void SceneHandler::Start() { OnEnterScene.Invoke(); }

void SceneHandler::FadeCurrentScene() {
    if (isFading) return;
    StartRoutine(FadeOutAndIn());
}

Routine SceneHandler::FadeOutAndIn() {
    co_await FadeRoutine(faderCanvasGroup, 1, fadeDuration, isFading);
    OnFadeScene.Invoke();
    co_await FadeRoutine(faderCanvasGroup, 0, fadeDuration, isFading);
}

}  // namespace simmer
