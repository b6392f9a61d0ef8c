#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"

namespace simmer {

class Objective;
class ObjectiveManager;

// Stands in for the HUD's Next button until the HUD exists: shown when an
// objective is ready, pressed by itself when it must move on, and pressed by
// the player (or, headless, by a simulated player after `pressDelay`).
class DemoNextButton : public Component {
public:
    static void Describe(TypeBuilder<DemoNextButton>& type);

    Ref<ObjectiveManager> objectiveManager;
    float pressDelay = 0.5f;

    // A simulated player presses Next and the run ends once all is done (headless demo).
    static void SetAutoPlay(bool on) { *autoPlay = on; }

    bool Shown() const { return shown; }
    void Press();

    // The player's press, from the window.
    static void RequestPress() { *pressRequested = true; }

    void Start() override;
    void Update() override;

private:
    void OnReady(Objective* objective);

    bool shown = false;
    static RunLocal<bool> pressRequested;
    static RunLocal<bool> autoPlay;
};

}  // namespace simmer
