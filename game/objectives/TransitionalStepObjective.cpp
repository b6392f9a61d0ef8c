/*
 * Runs a step that the player ends with a swipe. OnCreate caches the SwipeDetector and keeps it
 * off; InitializeObjective shows the prompt, offers Next, switches the detector on and subscribes
 * to the swipe event. Each swipe then starts TransitionRoutine, which shows a hint for a wrong
 * direction, or sets success, slides the cookware and moves on automatically.
 * PostFinalizeObjective undoes the subscription and the prompt, and slides the cookware itself if
 * no correct swipe came. The success flag ties these paths together, so the slide is triggered
 * either by the routine or by the clean-up, not by both.
 */
#include "game/objectives/TransitionalStepObjective.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/AnimatorUtils.h"
#include "game/framework/SingletonManager.h"
#include "game/hud/DialogueHintManager.h"
#include "game/input/SwipeDetector.h"

namespace simmer {

namespace {
constexpr EnumName<TransitionalStepObjective::TransitionType> kTransitionTypeNames[] = {
    {"Entrance", TransitionalStepObjective::TransitionType::Entrance},
    {"Exit", TransitionalStepObjective::TransitionType::Exit},
};
}  // namespace

// The argument only selects this overload by its type; its value is ignored. The returned span
// points at a constant with static storage, so callers may keep it.
std::span<const EnumName<TransitionalStepObjective::TransitionType>> EnumNamesOf(
    TransitionalStepObjective::TransitionType) {
    return kTransitionTypeNames;
}

void TransitionalStepObjective::Describe(TypeBuilder<TransitionalStepObjective>& type) {
    type.Base<Objective>()
        .Field("cookwareAnimator", &TransitionalStepObjective::cookwareAnimator)
        .Field("transitionType", &TransitionalStepObjective::transitionType)
        .Field("dialogueHintOnFail", &TransitionalStepObjective::dialogueHintOnFail)
        .Field("swipePrompt", &TransitionalStepObjective::swipePrompt)
        .Field("perfectState", &TransitionalStepObjective::perfectState)
        .Faults(&TransitionalStepObjective::AuthoredFaults, FaultReport::OnCreate);
}

// The swipe prompt is not checked because the step works without one: every use of it is guarded.
// Without a cookware animator the slide counts as played at once, so a correct swipe still ends
// the step after the one-second wait.
std::vector<std::string> TransitionalStepObjective::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (!cookwareAnimator) faults.emplace_back("No cookware animator to slide the cookware");
    if (!GetComponent<SwipeDetector>()) faults.emplace_back("No SwipeDetector on the objective's object");
    return faults;
}

void TransitionalStepObjective::OnCreate() {
    Objective::OnCreate();
    swipeDetector = GetComponent<SwipeDetector>();
    // Kept off until InitializeObjective, so that this detector announces no swipes before its own
    // step runs.
    if (SwipeDetector* detector = swipeDetector.Get()) detector->SetEnabled(false);
    perfectState.HasBeenReached = [this] { return SuccessConditionMet(); };
    ObjectiveStates.push_back(&perfectState);
}

void TransitionalStepObjective::InitializeObjective() {
    Objective::InitializeObjective();
    hintManager = SingletonManager::GetInstance<DialogueHintManager>();
    perfectState.OnStateReached.AddListener(this, &TransitionalStepObjective::HidePrompt);
    if (Animator* prompt = swipePrompt.Get()) {
        prompt->Owner().SetActive(true);
        prompt->FireTrigger(transitionType == TransitionType::Exit ? "SwipeRight" : "SwipeLeft");
    }
    // Passing false offers Next without ending the step; the override below returns early for it
    // and leaves the detector alone.
    GoToNextObjective(false);
    if (SwipeDetector* detector = swipeDetector.Get()) detector->SetEnabled(true);
    SwipeDetector::OnSwipe().Subscribe(this, &TransitionalStepObjective::Transition);
}

// Only the automatic move, made at the end of TransitionRoutine, switches the detector off here. A
// player who presses Next instead is covered by PostFinalizeObjective.
void TransitionalStepObjective::GoToNextObjective(bool automatic) {
    Objective::GoToNextObjective(automatic);
    if (!automatic) return;
    if (SwipeDetector* detector = swipeDetector.Get()) detector->SetEnabled(false);
}

void TransitionalStepObjective::HidePrompt(ObjectiveState*) {
    if (Animator* prompt = swipePrompt.Get()) prompt->Owner().SetActive(false);
}

void TransitionalStepObjective::Transition(SwipeData swipeData) { StartRoutine(TransitionRoutine(swipeData)); }

// Diagonals count as the side they lean to: LeftUp passes for an Entrance, RightDown for an Exit.
// Whatever is not in the matching group of three is refused and earns the hint.
bool TransitionalStepObjective::Accepts(SwipeDirection direction) const {
    if (transitionType == TransitionType::Entrance) {
        return direction == SwipeDirection::Left || direction == SwipeDirection::LeftUp ||
               direction == SwipeDirection::LeftDown;
    }
    return direction == SwipeDirection::Right || direction == SwipeDirection::RightUp ||
           direction == SwipeDirection::RightDown;
}

// One routine is started per swipe, so several can overlap. A wrong swipe ends its own routine and
// changes nothing, which leaves the player free to try again.
Routine TransitionalStepObjective::TransitionRoutine(SwipeData swipeData) {
    if (success) co_return;
    Log::Info("Swiped: {0}", ToString(swipeData.Direction));
    if (!Accepts(swipeData.Direction)) {
        if (DialogueHintManager* hints = hintManager.Get()) hints->Show(dialogueHintOnFail);
        co_return;
    }
    // Set before the first co_await: a second swipe made while the cookware is still sliding finds
    // it true and leaves at once, so the slide cannot be triggered twice.
    success = true;
    const bool entrance = transitionType == TransitionType::Entrance;
    if (Animator* a = cookwareAnimator.Get()) a->FireTrigger(entrance ? "SlideIn" : "SlideOut");
    // The slide's own state, played through: until the trigger is taken the animator
    // still shows the state before it, which may have played long ago.
    const std::string slide = entrance ? "CookwareSlideIn" : "CookwareSlideOut";
    // A missing or no longer live animator counts as finished, since waiting for it would only run
    // into the time limit. Capturing slide by reference holds because both live in the coroutine's
    // frame across its suspensions.
    auto slid = [this, &slide] {
        const Animator* a = cookwareAnimator.Get();
        return !a || !a->IsLive() ||
               (AnimatorUtils::IsInState(a, slide) && AnimatorUtils::IsDonePlaying(a, slide));
    };
    float waited = 0;
    // Polled once a frame, adding that frame's time. If the state never plays, the loop gives up
    // once waited reaches 5 seconds, and the second below still follows, so the step moves on
    // about 6 seconds after the swipe.
    while (!slid()) {
        if (waited >= kLongestSlide) {
            if (!reportedStuckSlide) {
                reportedStuckSlide = true;
                Log::Warning("{0}: The cookware never played its \"{1}\" state; the step goes on without it", Name(),
                             slide);
            }
            break;
        }
        co_await NextFrame();
        waited += Time::DeltaTime();
    }
    co_await WaitSeconds(1);
    GoToNextObjective(true);
}

// Runs for both endings, so each line must also be harmless after a successful slide.
void TransitionalStepObjective::PostFinalizeObjective() {
    Objective::PostFinalizeObjective();
    SwipeDetector::OnSwipe().Unsubscribe(this, &TransitionalStepObjective::Transition);
    // Skipped with Next, nothing else switches it off: left on, it would announce
    // every later touch a second time beside the next sliding step's own detector.
    if (SwipeDetector* detector = swipeDetector.Get()) detector->SetEnabled(false);
    // Skipped without a correct swipe: fire the trigger the swipe would have fired, so that the
    // cookware still ends up in or out as the transition type demands.
    if (!success) {
        if (Animator* a = cookwareAnimator.Get()) {
            a->FireTrigger(transitionType == TransitionType::Exit ? "SlideOut" : "SlideIn");
        }
    }
    // The prompt's own triggers: "SlideIn" and "SlideOut" belong to the cookware.
    if (Animator* prompt = swipePrompt.Get()) {
        prompt->ResetTrigger("SwipeLeft");
        prompt->ResetTrigger("SwipeRight");
        prompt->Owner().SetActive(false);
    }
}

}  // namespace simmer
