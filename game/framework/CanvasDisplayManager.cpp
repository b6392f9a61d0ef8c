/*
 * Finds the object's CanvasGroup on creation and lets Display switch it; without a group, Display
 * logs an error and changes nothing.
 */
#include "game/framework/CanvasDisplayManager.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"

namespace simmer {

void CanvasDisplayManager::Describe(TypeBuilder<CanvasDisplayManager>& type) {
    type.Method("Display", &CanvasDisplayManager::Display);
}

void CanvasDisplayManager::OnCreate() { canvasGroup = GetComponent<CanvasGroup>(); }

void CanvasDisplayManager::Display(bool displayCanvas) {
    CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        Log::Error("{0}: No CanvasGroup on this object", Name());
        return;
    }
    // Alpha alone would leave an invisible canvas still taking input, so both flags change with
    // it.
    group->alpha = displayCanvas ? 1.0f : 0.0f;
    group->interactable = displayCanvas;
    group->blocksInput = displayCanvas;
}

}  // namespace simmer
