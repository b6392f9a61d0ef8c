/*
 * Ties the Next button and the list of items to the events of each objective. Start finds the
 * button, adds the listeners and makes an item per objective; after that OnReadyForNext slides the
 * button in, OnAutomaticallyGoToNext presses it unseen, and OnEnd slides it out and marks the
 * matching item. The slides share one routine handle, so a new request replaces the one in
 * progress. `nextButtonOffered` tells whether the running objective has asked for the button yet.
 */
#include "game/hud/ObjectiveDisplay.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/AnimatorUtils.h"
#include "game/hud/ObjectiveItemUI.h"
#include "game/objectives/Objective.h"
#include "game/objectives/ObjectiveManager.h"

namespace simmer {

void ObjectiveDisplay::Describe(TypeBuilder<ObjectiveDisplay>& type) {
    type.Field("objectiveManager", &ObjectiveDisplay::objectiveManager)
        .Field("nextButtonPanel", &ObjectiveDisplay::nextButtonPanel)
        .Field("nextButtonAudioSource", &ObjectiveDisplay::nextButtonAudioSource)
        .Field("nextButtonClickSfx", &ObjectiveDisplay::nextButtonClickSfx)
        .Field("objectivePanelPrefab", &ObjectiveDisplay::objectivePanelPrefab)
        .Field("objectiveListPanel", &ObjectiveDisplay::objectiveListPanel);
}

void ObjectiveDisplay::Start() {
    if (Animator* panel = nextButtonPanel.Get()) {
        nextButton = panel->Owner().GetComponentInChildren<Button>(true);
        nextButtonGroup = panel->GetComponent<CanvasGroup>();
        if (!nextButton) Log::Error("{0}: No Next button in the Next button panel {1}", Name(), panel->Name());
    } else {
        Log::Error("{0}: No Next button panel", Name());
    }
    ObjectiveManager* manager = objectiveManager.Get();
    if (!manager) {
        Log::Error("{0}: No objective manager", Name());
        return;
    }
    manager->OnAllObjectivesDone.AddListener(this, [this] { StartRoutine(HideObjectives()); });

    const auto& objectives = manager->Objectives();
    const std::size_t count = objectives.size();
    for (std::size_t i = 0; i < count; ++i) {
        Objective* objective = objectives[i].Get();
        if (!objective) continue;
        objective->OnEnd.AddListener(this, &ObjectiveDisplay::HideNextButton);
        objective->OnEnd.AddListener(this, &ObjectiveDisplay::ToggleObjectiveItem);
        objective->OnReadyForNext.AddListener(this, &ObjectiveDisplay::ShowNextButton);
        objective->OnAutomaticallyGoToNext.AddListener(this, &ObjectiveDisplay::ClickNext);

        SceneObject* copy = Instantiate(objectivePanelPrefab, objectiveListPanel.Get());
        auto* item = copy ? copy->GetComponent<ObjectiveItemUI>() : nullptr;
        if (!item) {
            Log::Error("{0}: The objective item template has no ObjectiveItemUI", Name());
            // The listeners are already in place, so an objective without an item still drives the
            // Next button.
            continue;
        }
        item->SetCorrespondingObjective(objective);
        // Numbered by slot, not by items made: with three slots and the second empty, the items
        // read "Step 1 of 3" and "Step 3 of 3".
        item->SetData(Log::Format("Step {0} of {1}", i + 1, count), objective->Description());
        // The list reads top down in the order the objectives run.
        objectiveItemDisplayList.emplace_back(item);
    }
}

void ObjectiveDisplay::RestartNextButtonRoutine(bool slideIn, bool slideOutFirst) {
    // Two slide routines at once would fire opposite triggers at the same panel, so the old one
    // stops first. The new one sets the button's interactable state itself, whatever the stopped
    // one left.
    StopRoutine(nextButtonRoutine);
    nextButtonRoutine = StartRoutine(AnimateNextButton(slideIn, slideOutFirst));
}

bool ObjectiveDisplay::NextButtonOnScreen() const {
    const Animator* panel = nextButtonPanel.Get();
    if (!panel) return false;
    // A finished slide-in still counts, since the button then rests in view; a slide-out counts
    // only until it has played through.
    return AnimatorUtils::IsInState(panel, "SlideInOnTrigger") ||
           (AnimatorUtils::IsInState(panel, "SlideOutOnTrigger") &&
            !AnimatorUtils::IsDonePlaying(panel, "SlideOutOnTrigger"));
}

void ObjectiveDisplay::ShowNextButton(Objective*) {
    if (CanvasGroup* group = nextButtonGroup.Get()) group->alpha = 1;
    // Still showing the ended objective's button: that one leaves first, so that a press
    // meant for it cannot end this objective.
    const bool slideOutFirst = !nextButtonOffered && NextButtonOnScreen();
    // Set only after slideOutFirst has read the old value. A repeated request from the same
    // objective finds it true and skips the slide out.
    nextButtonOffered = true;
    RestartNextButtonRoutine(true, slideOutFirst);
    Log::Info("Showing Next button.");
}

void ObjectiveDisplay::HideNextButton(Objective*) {
    nextButtonOffered = false;
    RestartNextButtonRoutine(false, false);
    Log::Info("Hid Next button");
}

Routine ObjectiveDisplay::AnimateNextButton(bool slideIn, bool slideOutFirst) {
    // The button cannot be pressed while it moves; it is enabled again after the last slide has
    // played.
    if (Button* button = nextButton.Get()) button->interactable = false;
    // Pass 0 is the extra slide out and pass 1 the requested move. With slideOutFirst and slideIn
    // both set, the panel goes out and then in; without slideOutFirst, only pass 1 runs.
    for (int pass = slideOutFirst ? 0 : 1; pass < 2; ++pass) {
        const bool in = pass == 1 && slideIn;
        const char* target = in ? "SlideInOnTrigger" : "SlideOutOnTrigger";
        for (;;) {
            Animator* panel = nextButtonPanel.Get();
            if (!panel) co_return;
            // Both triggers are cleared first so that one left over from a replaced routine cannot
            // send the panel the wrong way. The request is repeated each frame until the animator
            // reports the target state.
            panel->ResetTrigger("SlideIn");
            panel->ResetTrigger("SlideOut");
            panel->FireTrigger(in ? "SlideIn" : "SlideOut");
            co_await NextFrame();
            panel = nextButtonPanel.Get();
            if (panel && AnimatorUtils::IsInState(panel, target)) break;
        }
        // The panel is looked up again at each check because it may be destroyed during the wait;
        // a missing panel ends the wait instead of blocking it.
        co_await WaitUntil{[this, target] {
            Animator* panel = nextButtonPanel.Get();
            return !panel || AnimatorUtils::IsDonePlaying(panel, target);
        }};
    }
    if (Button* button = nextButton.Get()) button->interactable = true;
}

void ObjectiveDisplay::ClickNext(Objective* objective) {
    Button* button = nextButton.Get();
    if (!button) {
        // Nothing to press (reported at start): the objective still moves on.
        ObjectiveManager* manager = objectiveManager.Get();
        // Only the objective that asked may be ended: if another is current by now, ending it
        // would skip a step. AllObjectivesDone is tested before CurrentObjective is used as an
        // index.
        if (manager && !manager->AllObjectivesDone() &&
            manager->Objectives()[static_cast<std::size_t>(manager->CurrentObjective())].Get() == objective) {
            manager->EndCurrentObjective();
        }
        Log::Info("No Next button to click: moved on without it.");
        return;
    }
    // An automatic move on presses the button unseen and without its click sound.
    AudioSource* audio = nextButtonAudioSource.Get();
    if (audio) audio->clip = nullptr;
    ShowNextButton(objective);
    // Must follow ShowNextButton, which sets alpha to 1. The button stays invisible until the next
    // ShowNextButton.
    if (CanvasGroup* group = nextButtonGroup.Get()) group->alpha = 0;
    button->Click();
    Log::Info("Automatically clicked Next button.");
    // Put back for the presses the player makes.
    if (audio) audio->clip = nextButtonClickSfx;
}

void ObjectiveDisplay::ToggleObjectiveItem(Objective* objective) {
    for (auto& ref : objectiveItemDisplayList) {
        ObjectiveItemUI* item = ref.Get();
        if (!item || item->CorrespondingObjective() != objective) continue;
        // The mark is set before Hide starts, so the player sees the result during the second that
        // Hide waits before sliding.
        item->SetCheckmark(objective->Successful());
        item->StartRoutine(item->Hide());
        return;
    }
}

Routine ObjectiveDisplay::HideObjectives() {
    // Longer than the 1.5 seconds an item's Hide waits (1 + 0.5), so a last card that starts
    // hiding at the same moment is gone before the whole list is switched off.
    co_await WaitSeconds{2};
    if (SceneObject* panel = objectiveListPanel.Get()) panel->SetActive(false);
}

Button* ObjectiveDisplay::NextButton() const { return nextButton.Get(); }

}  // namespace simmer
