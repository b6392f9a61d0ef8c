#include "game/dialogue/DialogueManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/dialogue/DialogueTrigger.h"

namespace simmer {

void DialogueManager::Describe(TypeBuilder<DialogueManager>& type) {
    type.Field("nameText", &DialogueManager::nameText)
        .Field("dialogueText", &DialogueManager::dialogueText)
        .Field("leftSpeaker", &DialogueManager::leftSpeaker)
        .Field("rightSpeaker", &DialogueManager::rightSpeaker)
        .Field("animator", &DialogueManager::animator)
        .Field("nextButton", &DialogueManager::nextButton)
        .Field("OnFullDialogueEnd", &DialogueManager::OnFullDialogueEnd)
        .Field("OnPlayerActionDisabled", &DialogueManager::OnPlayerActionDisabled)
        .Field("OnPlayerActionEnabled", &DialogueManager::OnPlayerActionEnabled)
        .Method("DisplayNextSentence", &DialogueManager::DisplayNextSentence)
        .Method("EndDialogue", &DialogueManager::EndDialogue)
        .Method("ChangeDialogueText", &DialogueManager::ChangeDialogueText)
        .Method("DimSprite", &DialogueManager::DimSprite)
        .Method("HideSprites", &DialogueManager::HideSprites)
        .Method("ShowSprites", &DialogueManager::ShowSprites);
}

// May be called while another conversation runs: its queue is dropped and its routines are
// stopped. Three entries queue 0, 1 and 2 and make lastEntry 2; the first is shown at once, so two
// presses show the rest and a third ends it.
void DialogueManager::StartDialogue(DialogueTrigger& dialogueTrigger) {
    conversation = &dialogueTrigger;
    conversationName = dialogueTrigger.Name();
    sentences.clear();
    const std::size_t count = dialogueTrigger.dialogueArray.size();
    if (count == 0) {
        // Nothing to say: the conversation is over at once, and there is no last
        // entry whose event could be raised.
        dialogueTrigger.ReportEmpty();
        lastEntry.reset();
        // A pending EndAfterAPause would otherwise close the dialogue a second time.
        StopAllRoutines();
        CloseDialogue();
        return;
    }
    Log::Info("Dialogue started: {0}", conversationName);
    SetOpen(true);
    SetNextButtonPressable(true);
    for (std::size_t i = 0; i < count; ++i) sentences.push_back(i);
    lastEntry = count - 1;
    OnPlayerActionDisabled.Invoke();
    DisplayNextSentence();
}

void DialogueManager::DisplayNextSentence() {
    if (sentences.empty()) {
        // Not stopping what runs: a second press during the pause ends twice.
        StartRoutine(EndAfterAPause());
        return;
    }
    const std::size_t entry = sentences.front();
    sentences.pop_front();
    // Must come before StartRoutine, or it would stop the new routine as well. It also cancels the
    // closing pause of an earlier conversation.
    StopAllRoutines();
    StartRoutine(ShowSentence(entry));
}

// Emptying the queue makes a press during the pause end the dialogue too, where it would otherwise
// show another line.
void DialogueManager::EndDialogue() {
    sentences.clear();
    StartRoutine(EndAfterAPause());
}

Routine DialogueManager::ShowSentence(std::size_t entry) {
    if (Dialogue* dialogue = Entry(entry)) {
        const DialogueTrigger* trigger = conversation.Get();
        // The trigger needs no null check, because Entry has just found this entry through it.
        Log::Info("Dialogue line {0} of {1}: {2}", entry + 1, trigger->dialogueArray.size(), dialogue->name);
        if (Text* name = nameText.Get()) name->SetText(dialogue->name);
        CheckPortraitStatus(dialogue->rightSpeaker, rightSpeaker.Get());
        CheckPortraitStatus(dialogue->leftSpeaker, leftSpeaker.Get());
        if (Text* sentence = dialogueText.Get()) sentence->SetText(dialogue->sentence);
        dialogue->onEndSentence.Invoke();
    }
    // Nothing follows the wait; the co_await is what makes this function a coroutine.
    co_await NextFrame();
}

Routine DialogueManager::EndAfterAPause() {
    co_await WaitSeconds(0.5f);
    CloseDialogue();
}

void DialogueManager::CloseDialogue() {
    Log::Info("Dialogue ended: {0}", conversationName);
    // The box is closed before the end is announced, so that a conversation
    // started from the end opens it again and can be moved on; the entry raised
    // last is this conversation's, whatever starts meanwhile.
    const Ref<DialogueTrigger> ended = conversation;
    const std::optional<std::size_t> endedLast = lastEntry;
    SetOpen(false);
    OnPlayerActionEnabled.Invoke();
    SetNextButtonPressable(false);
    OnFullDialogueEnd.Invoke();
    // Raised again although it was raised when the entry was shown; after
    // EndDialogue, raised although the entry never was.
    if (Dialogue* last = EntryOf(ended.Get(), endedLast)) last->onEndSentence.Invoke();
}

// Only later lines go to the new text; the one on show is not copied over.
void DialogueManager::ChangeDialogueText(Ref<Text> newText) {
    StopAllRoutines();
    dialogueText = newText;
}

// White undoes the grey that DimSprite left, so a portrait brightens again when its side has a
// sprite.
void DialogueManager::CheckPortraitStatus(Sprite* dialogueEntry, Image* speaker) {
    if (!speaker) return;
    if (!dialogueEntry) {
        DimSprite(speaker);
        return;
    }
    speaker->color = {1, 1, 1, 1};
    speaker->sprite = dialogueEntry;
}

// Faded back rather than darkened: a portrait tinted dark grey reads as
// someone else (a darker face), not as the same person listening.
void DialogueManager::DimSprite(Ref<Image> sprite) {
    if (Image* image = sprite.Get()) image->color = kDimmed;
}

// Switches the whole object off. Showing an entry changes only sprite and colour, so hidden
// portraits stay hidden until ShowSprites.
void DialogueManager::HideSprites() {
    for (Image* image : {leftSpeaker.Get(), rightSpeaker.Get()}) {
        if (image) image->Owner().SetActive(false);
    }
}

void DialogueManager::ShowSprites() {
    for (Image* image : {leftSpeaker.Get(), rightSpeaker.Get()}) {
        if (image) image->Owner().SetActive(true);
    }
}

void DialogueManager::SetOpen(bool open) {
    Animator* box = animator.Get();
    if (box && box->IsLive()) box->SetFlag("IsOpen", open);
}

void DialogueManager::SetNextButtonPressable(bool pressable) {
    Button* button = nextButton.Get();
    // Changes only whether the button's image takes the pointer; the button stays visible.
    if (Image* image = button ? button->Owner().GetComponent<Image>() : nullptr) image->pointerTarget = pressable;
}

Dialogue* DialogueManager::Entry(std::optional<std::size_t> index) const { return EntryOf(conversation.Get(), index); }

Dialogue* DialogueManager::EntryOf(DialogueTrigger* trigger, std::optional<std::size_t> index) {
    if (!trigger || !index || *index >= trigger->dialogueArray.size()) return nullptr;
    return &trigger->dialogueArray[*index];
}

}  // namespace simmer
