#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/dialogue/Dialogue.h"

namespace simmer {

// Holds one conversation and hands it to the scene's DialogueManager.
class DialogueTrigger : public Component {
public:
    static void Describe(TypeBuilder<DialogueTrigger>& type);

    std::vector<Dialogue> dialogueArray;

    // Bound to a control or an event.
    void TriggerDialogue();

    // A conversation without entries is reported once: as the trigger starts, or
    // when it is first started before that.
    void ReportEmpty();
    std::vector<std::string> AuthoredFaults() const;

    void Start() override;

private:
    bool emptyReported = false;
};

}  // namespace simmer
