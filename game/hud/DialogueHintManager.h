#pragma once

#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/hud/DialogueHint.h"

namespace simmer {

class DialogueHintDisplay;
class Objective;
class ObjectiveManager;
class ObjectiveState;
class Template;

// Shows hints in a small pool of bubbles, taken in turn; the same line is not
// repeated while it is still on screen. Listens to every objective state of the step.
// When an objective ends, the lines shown while it ran go with it ("Press Next" would
// mislead in the next one); a line shown in the frame it ends, on how it ended, stays, and
// so do the last objective's.
class DialogueHintManager : public Component {
public:
    static void Describe(TypeBuilder<DialogueHintManager>& type);

    Ref<ObjectiveManager> objectiveManager;
    Ref<SceneObject> dialogueHintPanel;
    Template* dialogueHintDisplayPrefab = nullptr;
    int poolCount = 3;

    void Show(const DialogueHint& dialogueHint);
    // Shows a line that the lines after it wait behind for `seconds`, so that it
    // can be read: a correction made as one objective ends, just before the
    // next one begins with a line of its own. The waiting lines follow in order.
    void ShowAndHold(const DialogueHint& dialogueHint, float seconds);
    // Listener on every objective state: shows its hint unless the text is empty.
    void ShowState(ObjectiveState* objectiveState);
    // Listener on every objective's OnBegin.
    void SubscribeToEvent(Objective* objective);
    // Listener on every objective's OnEnd but the last's: hides the lines shown before this frame.
    void HideEarlierHints(Objective* objective);

    const std::vector<Ref<DialogueHintDisplay>>& Bubbles() const { return bubbles; }

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowNow(const DialogueHint& dialogueHint);

    std::vector<Ref<DialogueHintDisplay>> bubbles;
    // The frame in which each bubble was last given a line.
    std::vector<long> shownInFrame;
    int shownCount = 0;
    float holdLeft = 0;  // seconds the held line still keeps the others waiting
    std::deque<DialogueHint> waiting;
};

}  // namespace simmer
