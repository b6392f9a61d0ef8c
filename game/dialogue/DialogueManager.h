#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace simmer {

class Animator;
class Button;
class DialogueTrigger;
class Image;
class Sprite;
class Text;
struct Dialogue;

// The dialogue box: shows a conversation one entry per press of Next, then
// closes and raises OnFullDialogueEnd.
class DialogueManager : public Component {
public:
    static void Describe(TypeBuilder<DialogueManager>& type);

    Ref<Text> nameText;
    Ref<Text> dialogueText;
    Ref<Image> leftSpeaker;
    Ref<Image> rightSpeaker;
    Ref<Animator> animator;  // optional; its flag "IsOpen" opens and closes the box
    Ref<Button> nextButton;
    Event<> OnFullDialogueEnd;
    // A walking character must stand still while a conversation is open: bind
    // these to its controls (a scene without one binds nothing).
    Event<> OnPlayerActionDisabled;
    Event<> OnPlayerActionEnabled;

    void StartDialogue(DialogueTrigger& dialogueTrigger);
    // Bound to the Next button.
    void DisplayNextSentence();
    // Drops the entries not yet shown and ends the conversation; bound to a
    // control (a skip button) or an event.
    void EndDialogue();
    void ChangeDialogueText(Ref<Text> newText);
    // How the one not speaking is shown: tinted grey.
    static constexpr Color kDimmed{0.5f, 0.5f, 0.5f, 1};

    // A side without a sprite keeps its picture, dimmed.
    void CheckPortraitStatus(Sprite* dialogueEntry, Image* speaker);
    void DimSprite(Ref<Image> sprite);
    void HideSprites();
    void ShowSprites();

    // The entries still to show.
    std::size_t PendingCount() const { return sentences.size(); }

private:
    Routine ShowSentence(std::size_t entry);
    Routine EndAfterAPause();
    void CloseDialogue();
    void SetNextButtonPressable(bool pressable);
    void SetOpen(bool open);
    Dialogue* Entry(std::optional<std::size_t> index) const;
    static Dialogue* EntryOf(DialogueTrigger* trigger, std::optional<std::size_t> index);

    Ref<DialogueTrigger> conversation;
    std::string conversationName;       // for the log, also once the trigger is gone
    std::deque<std::size_t> sentences;  // indices into the conversation's entries
    std::optional<std::size_t> lastEntry;
};

}  // namespace simmer
