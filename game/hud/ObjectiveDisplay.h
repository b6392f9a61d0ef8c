#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace simmer {

class Animator;
class AudioClip;
class AudioSource;
class Button;
class CanvasGroup;
class Objective;
class ObjectiveItemUI;
class ObjectiveManager;
class Template;

// The step's objective list and its Next button: the button slides in when an
// objective is ready, presses itself when one must move on, and ended
// objectives are ticked or crossed and slide away. An objective's button leaves
// with it: one the next objective offers at once slides out and in again.
class ObjectiveDisplay : public Component {
public:
    static void Describe(TypeBuilder<ObjectiveDisplay>& type);

    Ref<ObjectiveManager> objectiveManager;
    Ref<Animator> nextButtonPanel;
    Ref<AudioSource> nextButtonAudioSource;
    AudioClip* nextButtonClickSfx = nullptr;
    Template* objectivePanelPrefab = nullptr;
    Ref<SceneObject> objectiveListPanel;

    const std::vector<Ref<ObjectiveItemUI>>& ObjectiveItemDisplayList() const { return objectiveItemDisplayList; }
    Button* NextButton() const;

    void ShowNextButton(Objective* objective);
    void HideNextButton(Objective* objective);
    void ToggleObjectiveItem(Objective* objective);
    void ClickNext(Objective* objective);

    void Start() override;

private:
    Routine HideObjectives();
    Routine AnimateNextButton(bool slideIn, bool slideOutFirst);
    void RestartNextButtonRoutine(bool slideIn, bool slideOutFirst);
    // Whether the panel is in or on its way out of view.
    bool NextButtonOnScreen() const;

    std::vector<Ref<ObjectiveItemUI>> objectiveItemDisplayList;
    Ref<Button> nextButton;
    Ref<CanvasGroup> nextButtonGroup;
    RoutineHandle nextButtonRoutine;
    // The running objective has asked for the button since the last one ended.
    bool nextButtonOffered = false;
};

}  // namespace simmer
