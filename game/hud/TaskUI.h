#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/ListenerList.h"

namespace simmer {

class Animator;
class Duration;
class Image;
class LayoutElement;

// A task's panel in the HUD: hidden until its turn, revealed by its animation,
// its background filling with the time left, then hidden again and taken out
// of the layout so the panels after it close up.
class TaskUI : public Component {
public:
    static void Describe(TypeBuilder<TaskUI>& type);

    // Longest wait, in game seconds, for the hide animation to reach "TaskHide":
    // a panel whose animation never gets there still leaves, and the next one comes.
    static constexpr float kHideTimeLimit = 3;

    Ref<SceneObject> taskImageHidden;
    Ref<SceneObject> taskImageRevealed;
    Ref<Image> timerBg;

    simmer::Duration* Duration() const;
    void SetDuration(simmer::Duration* value);

    void Reveal();
    Routine Hide();
    void UpdateTimerBg();

    std::vector<std::string> AuthoredFaults() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Static, holding the panel by reference: it runs as the task manager's routine,
    // which may outlive the panel.
    static Routine Hiding(Ref<TaskUI> panel);
    void Listen(bool on);

    Ref<simmer::Duration> duration;
    Ref<Animator> animator;
    Ref<LayoutElement> layoutElement;
    ListenerId updateListener = 0;
};

}  // namespace simmer
