#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class SceneData;

// A step's pause: its panel offers to resume, to start the step again or to go back to the
// map. Escape (the phone's back key) opens and closes it, and it opens by itself when the
// player looks away (the window loses focus, the app goes to the background). While it is
// open game time stands still; the panel's buttons answer all the same. A switch of scenes
// under way is not paused: the fade would stand still in the dark.
class PauseMenu : public Component {
public:
    static void Describe(TypeBuilder<PauseMenu>& type);

    Ref<SceneObject> panel;        // shown while paused
    SceneData* mapScene = nullptr;  // where "back to the map" leads

    bool IsPaused() const { return paused; }

    void Pause();
    void Resume();
    // Both resume first: the switch's fade runs on game time.
    void RestartStep();
    void BackToMap();

    std::vector<std::string> AuthoredFaults() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SwitchTo(const std::string& sceneName);

    bool paused = false;
    float scaleBefore = 1;
};

}  // namespace simmer
