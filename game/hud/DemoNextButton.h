#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"
#include "engine/routines/Routine.h"

namespace simmer {

class Button;
class Objective;
class ObjectiveManager;

// The demo's stand-in player: when the step's Next button is offered, it
// presses it through the pointer, as a finger would, once it can be pressed.
// Only active when the player runs the demo by itself (headless, no script).
class DemoNextButton : public Component {
public:
    static void Describe(TypeBuilder<DemoNextButton>& type);

    Ref<ObjectiveManager> objectiveManager;
    Ref<Button> nextButton;
    float pressDelay = 0.5f;

    // The demo plays itself and the run ends once every objective is done.
    static void SetAutoPlay(bool on) { *autoPlay = on; }

    void Start() override;

private:
    void OnReady(Objective* objective);
    void Quit();
    Routine PressWhenReady();

    static RunLocal<bool> autoPlay;
};

}  // namespace simmer
