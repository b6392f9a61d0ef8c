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
    Ref<ObjectiveManager> objectiveManager;
    bool autoPress = false;
    float pressDelay = 0.5f;
    // Quit the run once every objective is done (headless demo).
    bool quitWhenDone = false;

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
};

}  // namespace simmer
