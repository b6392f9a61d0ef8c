#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace simmer {

class Animator;
class CapizWindow;

// A chapter title behind capiz windows: it shows for `delayOpen` seconds, the
// windows open and the labels fade, and OnCapizEnd follows.
class CapizWindowTitle : public Component {
public:
    static void Describe(TypeBuilder<CapizWindowTitle>& type);

    float delayOpen = 2;
    Ref<Animator> act;
    Ref<Animator> title;
    Event<> OnCapizEnd;

    void OnCreate() override;
    void Start() override;

private:
    Routine Opening();

    Ref<CapizWindow> capizWindow;
    float delayAfterFadeOut = 0;
};

}  // namespace simmer
