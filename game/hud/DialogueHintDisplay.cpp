/*
 * Slides one bubble in and out by firing Animator triggers, with `shown` as the guard so that a
 * repeated Show or Hide does nothing.
 */
#include "game/hud/DialogueHintDisplay.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace simmer {

void DialogueHintDisplay::Describe(TypeBuilder<DialogueHintDisplay>& type) {
    type.Field("delay", &DialogueHintDisplay::delay)
        .Field("characterPortrait", &DialogueHintDisplay::characterPortrait)
        .Field("dialogueText", &DialogueHintDisplay::dialogueText)
        .Method("Show", &DialogueHintDisplay::Show)
        .Method("Hide", &DialogueHintDisplay::Hide);
}

void DialogueHintDisplay::FireTrigger(const char* trigger) {
    if (auto* animator = GetComponent<Animator>()) animator->FireTrigger(trigger);
}

void DialogueHintDisplay::Show(bool) {
    // A second Show during a showing returns here, so it neither restarts the slide nor schedules
    // another Hide.
    if (shown) return;
    FireTrigger("SlideIn");
    shown = true;
    // Not cancelled when the bubble is reused: an earlier schedule may hide it sooner.
    CallLater(delay, &DialogueHintDisplay::Hide);
}

void DialogueHintDisplay::Hide() {
    // The scheduled Hide may find the bubble already hidden by the manager; SlideOut is not fired
    // again then.
    if (shown) FireTrigger("SlideOut");
    shown = false;
}

}  // namespace simmer
