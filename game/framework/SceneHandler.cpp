/*
 * Fires the entry event on start and, on request, runs a fade to full alpha, the fade event and a
 * fade back to zero. The routine hands isFading to both fades, and FadeCurrentScene tests it
 * before starting another.
 */
#include "game/framework/SceneHandler.h"
#include "engine/data/TypeBuilder.h"

#include "game/framework/FadeRoutine.h"

namespace simmer {

void SceneHandler::Start() { OnEnterScene.Invoke(); }

void SceneHandler::FadeCurrentScene() {
    if (isFading) return;
    StartRoutine(FadeOutAndIn());
}

Routine SceneHandler::FadeOutAndIn() {
    co_await FadeRoutine(faderCanvasGroup, 1, fadeDuration, isFading);
    // Invoked between the fades, while the fader covers the scene.
    OnFadeScene.Invoke();
    co_await FadeRoutine(faderCanvasGroup, 0, fadeDuration, isFading);
}

void SceneHandler::Describe(TypeBuilder<SceneHandler>& type) {
    type.Field("OnEnterScene", &SceneHandler::OnEnterScene)
        .Field("OnFadeScene", &SceneHandler::OnFadeScene)
        .Field("faderCanvasGroup", &SceneHandler::faderCanvasGroup)
        .Field("fadeDuration", &SceneHandler::fadeDuration)
        .Method("FadeCurrentScene", &SceneHandler::FadeCurrentScene);
}

}  // namespace simmer
