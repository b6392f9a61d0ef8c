/*
 * Names the fields of a conversation entry for the type registry, among them the event
 * DialogueManager raises when it shows the entry.
 */
#include "game/dialogue/Dialogue.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"

namespace simmer {

void Dialogue::Describe(TypeBuilder<Dialogue>& type) {
    type.Field("name", &Dialogue::name)
        .Field("leftSpeaker", &Dialogue::leftSpeaker)
        .Field("rightSpeaker", &Dialogue::rightSpeaker)
        .Field("sentence", &Dialogue::sentence)
        .Field("onEndSentence", &Dialogue::onEndSentence);
}

}  // namespace simmer
