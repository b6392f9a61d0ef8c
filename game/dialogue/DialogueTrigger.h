#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/dialogue/Dialogue.h"

namespace simmer {

class ReadContext;

// Holds one conversation and hands it to the scene's DialogueManager.
class DialogueTrigger : public Component {
public:
    static void Describe(TypeBuilder<DialogueTrigger>& type);

    std::vector<Dialogue> dialogueArray;

    // Bound to a control or an event.
    void TriggerDialogue();

    // A conversation without entries is reported once: when loaded, or else when first started.
    void ReportEmpty();

    void Finish(ReadContext& context, const std::string& pointer, bool clean);

private:
    bool emptyReported = false;
};

}  // namespace simmer
