/*
 * Turns one bool into animator triggers, with one pair of names for the panes and another for the
 * leaf.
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
    // Each animator is optional: an unset one is skipped and the others still move.
    if (leftWindow) leftWindow->SetTrigger(pane);
    if (rightWindow) rightWindow->SetTrigger(pane);
    if (anahaw) anahaw->SetTrigger(display ? "Enter" : "Exit");
}

}  // namespace simmer
