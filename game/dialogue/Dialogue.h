#pragma once

#include <string>

#include "engine/events/Event.h"

namespace simmer {

class Sprite;
template <class T>
class TypeBuilder;

// One entry of a conversation: who speaks, the two portraits and the line.
struct Dialogue {
    static void Describe(TypeBuilder<Dialogue>& type);

    std::string name;
    // Either may be empty: that side keeps its last portrait, dimmed.
    Sprite* leftSpeaker = nullptr;
    Sprite* rightSpeaker = nullptr;
    std::string sentence;
    Event<> onEndSentence;
};

}  // namespace simmer
