#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace simmer {

class Animator;
class Image;
class Sprite;

// The full-screen picture that stands for waiting time in a step: shown over
// the kitchen, it asks for a tap after `delay` seconds, and the tap hides it and
// raises OnClick, which carries the step on. One per step scene, found through
// the singleton registry.
class Timeskip : public Component {
public:
    static void Describe(TypeBuilder<Timeskip>& type);

    Ref<SceneObject> tapPrompt;
    float delay = 1.5f;
    Event<> OnClick;

    void Show(Sprite* sprite);
    void Hide();

    std::vector<std::string> AuthoredFaults() const;

    void OnCreate() override;
    void OnDestroy() override;

private:
    Routine Showing(Sprite* sprite);
    Routine Hiding();

    Ref<Image> image;
    Ref<Animator> animator;
};

}  // namespace simmer
