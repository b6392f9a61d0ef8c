/*
 * Keeps a panel's timer image in step with its duration and sees the panel out when it is done.
 * Creation looks up the components on the same object, and enabling subscribes to the duration's
 * updates, each of which recomputes the fill. Hiding is a routine that fires the animation, waits
 * first for its state and then for its end, and finally drops the panel from the layout.
 */
#include "game/hud/TaskUI.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "game/framework/AnimatorUtils.h"
#include "game/hud/Duration.h"

namespace simmer {

void TaskUI::Describe(TypeBuilder<TaskUI>& type) {
    type.Field("taskImageHidden", &TaskUI::taskImageHidden)
        .Field("taskImageRevealed", &TaskUI::taskImageRevealed)
        .Field("timerBg", &TaskUI::timerBg)
        .Method("Reveal", &TaskUI::Reveal)
        .Method("UpdateTimerBg", &TaskUI::UpdateTimerBg)
        .Faults(&TaskUI::AuthoredFaults, FaultReport::OnCreate);
}

std::vector<std::string> TaskUI::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (!timerBg) faults.emplace_back("No timer background image");
    if (!GetComponent<simmer::Duration>()) faults.emplace_back("No Duration on the panel: the next panel follows at once");
    if (!GetComponent<Animator>()) faults.emplace_back("No Animator on the panel");
    if (!GetComponent<LayoutElement>()) faults.emplace_back("No LayoutElement on the panel");
    return faults;
}

simmer::Duration* TaskUI::Duration() const { return duration.Get(); }

void TaskUI::OnCreate() {
    duration = GetComponent<simmer::Duration>();
    animator = GetComponent<Animator>();
    layoutElement = GetComponent<LayoutElement>();
}

void TaskUI::OnEnable() { Listen(true); }
void TaskUI::OnDisable() { Listen(false); }

void TaskUI::Listen(bool on) {
    simmer::Duration* d = duration.Get();
    if (!d) return;
    if (on) {
        updateListener = d->OnTimerUpdate.AddListener(this, [this] { UpdateTimerBg(); });
    } else {
        d->OnTimerUpdate.RemoveListener(updateListener);
    }
}

void TaskUI::SetDuration(simmer::Duration* value) {
    const bool live = IsLive();
    // Listen works on whatever `duration` holds, so the old one must be unsubscribed before the
    // swap and the new one subscribed after it. When the panel is not live only the reference
    // changes, and OnEnable subscribes later.
    if (live) Listen(false);
    duration = value;
    if (live) Listen(true);
}

void TaskUI::Reveal() {
    if (Animator* a = animator.Get()) a->FireTrigger("Reveal");
}

void TaskUI::UpdateTimerBg() {
    const simmer::Duration* d = duration.Get();
    Image* image = timerBg.Get();
    // Without a positive maximum the fill stays as it was, which also avoids a division by zero.
    // Otherwise 3 of 12 seconds gives 0.25, and a time past the maximum gives 1.
    if (!d || !image || d->MaxDuration <= 0) return;
    image->fill = std::clamp(d->CurrentTime / d->MaxDuration, 0.0f, 1.0f);
}

Routine TaskUI::Hide() { return Hiding(Ref<TaskUI>(this)); }

Routine TaskUI::Hiding(Ref<TaskUI> panel) {
    if (Animator* a = panel ? panel->animator.Get() : nullptr) {
        a->FireTrigger("Hide");
        const double since = Time::Now();
        auto reached = [panel, since] {
            const TaskUI* p = panel.Get();
            return !p || AnimatorUtils::IsInState(p->animator.Get(), "TaskHide") ||
                   Time::Now() - since >= kHideTimeLimit;
        };
        co_await WaitUntil(reached);
        // The panel may have gone during the wait, so it is looked up again rather than kept as a
        // pointer across the suspension.
        TaskUI* p = panel.Get();
        if (!p) co_return;
        if (AnimatorUtils::IsInState(p->animator.Get(), "TaskHide")) {
            // Having left the state counts as played too; otherwise an animator that has already
            // moved on would keep the routine waiting.
            auto played = [panel] {
                const TaskUI* q = panel.Get();
                return !q || !AnimatorUtils::IsInState(q->animator.Get(), "TaskHide") ||
                       AnimatorUtils::IsDonePlaying(q->animator.Get(), "TaskHide");
            };
            co_await WaitUntil(played);
        } else {
            Log::Error("{0}: The hide animation did not reach \"TaskHide\" in {1} seconds", p->Name(), kHideTimeLimit);
        }
    }
    // Reached after the animation, after a timeout or at once without an animator, so the panel
    // gives up its place in each case.
    if (TaskUI* p = panel.Get()) {
        if (LayoutElement* element = p->layoutElement.Get()) element->ignoreLayout = true;
    }
}

}  // namespace simmer
