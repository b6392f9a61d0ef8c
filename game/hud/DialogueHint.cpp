/*
 * Binds the hint's portrait and text to the names under which TypeBuilder knows them.
 */
#include "game/hud/DialogueHint.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"

namespace simmer {

void DialogueHint::Describe(TypeBuilder<DialogueHint>& type) {
    type.Field("characterPortrait", &DialogueHint::characterPortrait).Field("dialogueText", &DialogueHint::dialogueText);
}

}  // namespace simmer
