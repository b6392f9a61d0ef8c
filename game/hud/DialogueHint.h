#pragma once

#include <string>
#include <utility>

namespace simmer {

class Sprite;
template <class T>
class TypeBuilder;

// A portrait and one line of text, shown in a comment bubble.
struct DialogueHint {
    static void Describe(TypeBuilder<DialogueHint>& type);

    Sprite* characterPortrait = nullptr;
    std::string dialogueText;

    DialogueHint() = default;
    DialogueHint(Sprite* portrait, std::string text) : characterPortrait(portrait), dialogueText(std::move(text)) {}
};

}  // namespace simmer
