/*
 * Plays the cover's entrance or exit by firing one trigger per animator; the panes share a trigger
 * name, the leaf has its own pair.
 */
#include "game/framework/CapizWindow.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {

void CapizWindow::Describe(TypeBuilder<CapizWindow>& type) {
    type.Field("leftWindow", &CapizWindow::leftWindow)
        .Field("rightWindow", &CapizWindow::rightWindow)
        .Field("anahaw", &CapizWindow::anahaw)
        .Method("Display", &CapizWindow::Display);
}

void CapizWindow::Display(bool display) {
    const char* pane = display ? "SlideIn" : "SlideOut";
    // Checked one by one, so a cover lacking a part still moves the others.
    if (leftWindow) leftWindow->FireTrigger(pane);
    if (rightWindow) rightWindow->FireTrigger(pane);
    if (anahaw) anahaw->FireTrigger(display ? "Enter" : "Exit");
}

}  // namespace simmer
