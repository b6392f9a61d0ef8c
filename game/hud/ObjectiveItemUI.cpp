/*
 * Fills one card of the objective list and moves it in and out of view. ObjectiveDisplay binds the
 * card to an objective and sets its texts; when that objective ends, it sets the mark and starts
 * Hide. Texts, images or an animator that are absent are skipped, and the rest of the card still
 * works.
 */
#include "game/hud/ObjectiveItemUI.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/AnimatorUtils.h"
#include "game/objectives/Objective.h"

namespace simmer {

void ObjectiveItemUI::Describe(TypeBuilder<ObjectiveItemUI>& type) {
    type.Field("titleText", &ObjectiveItemUI::titleText)
        .Field("instructionText", &ObjectiveItemUI::instructionText)
        .Field("checkMarkImage", &ObjectiveItemUI::checkMarkImage)
        .Field("checkMarkBgImage", &ObjectiveItemUI::checkMarkBgImage)
        .Field("checkMark", &ObjectiveItemUI::checkMark)
        .Field("crossMark", &ObjectiveItemUI::crossMark)
        .Field("successColor", &ObjectiveItemUI::successColor)
        .Field("failColor", &ObjectiveItemUI::failColor)
        .Method("Show", &ObjectiveItemUI::Show)
        .Method("Display", &ObjectiveItemUI::Display)
        .Method("SetCheckmark", &ObjectiveItemUI::SetCheckmark);
}

void ObjectiveItemUI::OnCreate() { animator = GetComponent<Animator>(); }

void ObjectiveItemUI::SetData(const std::string& title, const std::string& instruction) {
    if (titleText) titleText->text = title;
    if (instructionText) instructionText->text = instruction;
}

void ObjectiveItemUI::SetCheckmark(bool successful) {
    if (Image* mark = checkMarkImage.Get()) {
        // The sprite is chosen before the object is activated, so the mark does not appear with
        // the wrong picture.
        mark->sprite = successful ? checkMark : crossMark;
        mark->Owner().SetActive(true);
    }
    if (Image* background = checkMarkBgImage.Get()) {
        background->color = successful ? successColor : failColor;
        background->Owner().SetActive(true);
    }
}

void ObjectiveItemUI::Show(bool display) {
    if (display) {
        Display();
    } else {
        // Hide is a routine with waits in it, so it has to be started rather than just called;
        // Show returns before the card is gone.
        StartRoutine(Hide());
    }
}

void ObjectiveItemUI::Display() {
    Owner().SetActive(true);
    Animator* a = animator.Get();
    // The object is activated before the trigger is fired. A card already in its slide-in state is
    // left alone, so repeated calls do not queue another slide.
    if (a && !AnimatorUtils::IsInState(a, "ObjectiveItemUISlideIn")) a->FireTrigger("SlideIn");
}

Routine ObjectiveItemUI::Hide() {
    // The ended card keeps its place while it slides away, so the cards after it
    // move up in order instead of trading places with it.
    co_await WaitSeconds{1};
    if (Animator* a = animator.Get()) a->FireTrigger("SlideOut");
    // Leaves half a second for the slide before the object is switched off. Without an animator
    // the card still disappears after the same 1.5 seconds in total.
    co_await WaitSeconds{0.5f};
    Owner().SetActive(false);
}

Objective* ObjectiveItemUI::CorrespondingObjective() const { return correspondingObjective.Get(); }
void ObjectiveItemUI::SetCorrespondingObjective(Objective* objective) { correspondingObjective = objective; }

}  // namespace simmer
