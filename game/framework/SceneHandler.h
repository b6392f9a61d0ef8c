#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/ui/CanvasGroup.h"

namespace simmer {

// Gives a content scene its own entry event and a local fade out and in
// around OnFadeScene.
class SceneHandler : public Component {
public:
    static void Describe(TypeBuilder<SceneHandler>& type);

    Event<> OnEnterScene;
    Event<> OnFadeScene;
    Ref<CanvasGroup> faderCanvasGroup;
    float fadeDuration = 1;

    void Start() override;
    // Bound to a control or an animation; ignored while a fade runs.
    void FadeCurrentScene();
    bool IsFading() const { return isFading; }

private:
    Routine FadeOutAndIn();

    bool isFading = false;
};

}  // namespace simmer
