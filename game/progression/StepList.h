#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/ListenerList.h"

namespace simmer {

class Animator;
class Button;

// A panel of step buttons that fades out when one of them is pressed.
class StepList : public Component {
public:
    static void Describe(TypeBuilder<StepList>& type);

    void FadeOutPanel();
    void FadeInPanel();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Listening {
        Ref<Button> button;
        ListenerId id;
    };
    std::vector<Ref<Button>> buttons;
    std::vector<Listening> listening;
    Ref<Animator> animator;
};

}  // namespace simmer
