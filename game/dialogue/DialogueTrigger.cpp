/*
 * Connects an authored conversation to the dialogue box that plays it. One message covers the
 * empty case: AuthoredFaults returns it as data, while ReportEmpty logs it under the object's
 * name. StartDialogue calls ReportEmpty as well, so the flag is shared by both routes and the log
 * gets a single line.
 */
#include "game/dialogue/DialogueTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/TypeBuilder.h"
#include "game/dialogue/DialogueManager.h"

namespace simmer {
namespace {
constexpr const char* kNoEntries = "No entries in dialogueArray";
}

void DialogueTrigger::Describe(TypeBuilder<DialogueTrigger>& type) {
    type.Field("dialogueArray", &DialogueTrigger::dialogueArray)
        .Method("TriggerDialogue", &DialogueTrigger::TriggerDialogue)
        .Faults(&DialogueTrigger::AuthoredFaults, FaultReport::ByTheClass);
}

std::vector<std::string> DialogueTrigger::AuthoredFaults() const {
    if (!dialogueArray.empty()) return {};
    return {kNoEntries};
}

void DialogueTrigger::Start() {
    if (dialogueArray.empty()) ReportEmpty();
}

void DialogueTrigger::ReportEmpty() {
    if (emptyReported) return;
    emptyReported = true;
    Log::Error("{0}: {1}", Name(), kNoEntries);
}

void DialogueTrigger::TriggerDialogue() {
    Scene& scene = Owner().GetScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        // Roots are searched in index order and the first manager found takes the conversation;
        // returning here keeps a second one from starting it too.
        if (auto* manager = scene.GetRoot(i)->GetComponentInChildren<DialogueManager>()) {
            manager->StartDialogue(*this);
            return;
        }
    }
    Log::Error("{0}: No DialogueManager in the scene to show the conversation", Name());
}

}  // namespace simmer
