/*
 * Times the opening of a chapter title: Start launches one routine that waits, opens the windows
 * together with the label fades, waits again and raises OnCapizEnd.
 */
#include "game/framework/CapizWindowTitle.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/CapizWindow.h"

namespace simmer {

void CapizWindowTitle::Describe(TypeBuilder<CapizWindowTitle>& type) {
    type.Field("delayOpen", &CapizWindowTitle::delayOpen)
        .Field("act", &CapizWindowTitle::act)
        .Field("title", &CapizWindowTitle::title)
        .Field("OnCapizEnd", &CapizWindowTitle::OnCapizEnd);
}

void CapizWindowTitle::OnCreate() {
    capizWindow = GetComponent<CapizWindow>();
    // The second wait is derived from the first: a delayOpen of 4 leaves 1.5 seconds, while the
    // default 2 gives -0.5, so the end follows a frame later.
    delayAfterFadeOut = delayOpen - 2.5f;
}

void CapizWindowTitle::Start() { StartRoutine(Opening()); }

Routine CapizWindowTitle::Opening() {
    co_await WaitSeconds{delayOpen};
    if (CapizWindow* window = capizWindow.Get()) window->Display(false);
    if (act) act->FireTrigger("FadeOut");
    if (title) title->FireTrigger("FadeOut");
    co_await WaitSeconds{delayAfterFadeOut};  // zero or less: the next frame
    OnCapizEnd.Invoke();
}

}  // namespace simmer
