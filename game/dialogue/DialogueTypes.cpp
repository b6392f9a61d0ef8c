/*
 * Registers the dialogue entry type and the two components that work with it in the type registry,
 * in one call.
 */
#include "game/dialogue/DialogueTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/dialogue/Dialogue.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/DialogueTrigger.h"

namespace simmer {

void RegisterDialogueTypes() {
    TypeRegistry::Register<Dialogue>();
    TypeRegistry::Register<DialogueTrigger>();
    TypeRegistry::Register<DialogueManager>();
}

}  // namespace simmer
