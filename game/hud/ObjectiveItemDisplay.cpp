/*
 * Shows an objective's description and, through a toggle, its result. The text, the toggle and the
 * checkmark image are each optional: a missing one is skipped and the others still update.
 */
#include "game/hud/ObjectiveItemDisplay.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/objectives/Objective.h"

namespace simmer {

void ObjectiveItemDisplay::Describe(TypeBuilder<ObjectiveItemDisplay>& type) {
    type.Field("objectiveDescriptionText", &ObjectiveItemDisplay::objectiveDescriptionText)
        .Field("toggle", &ObjectiveItemDisplay::toggle)
        .Field("toggleCheckmark", &ObjectiveItemDisplay::toggleCheckmark)
        .Field("check", &ObjectiveItemDisplay::check)
        .Field("cross", &ObjectiveItemDisplay::cross)
        .Method("SetDescriptionText", &ObjectiveItemDisplay::SetDescriptionText)
        .Method("SetToggleCheckbox", &ObjectiveItemDisplay::SetToggleCheckbox);
}

void ObjectiveItemDisplay::SetDescriptionText(const std::string& text) {
    if (objectiveDescriptionText) objectiveDescriptionText->text = text;
}

void ObjectiveItemDisplay::SetToggleCheckbox(bool successful) {
    // The sprite carries the result and the toggle is turned on either way: a failed objective
    // shows the cross on a toggle that is on, not an empty box.
    if (toggleCheckmark) toggleCheckmark->sprite = successful ? check : cross;
    if (toggle) toggle->SetIsOn(true);
}

Objective* ObjectiveItemDisplay::CorrespondingObjective() const { return correspondingObjective.Get(); }
// Only stores the link; text and mark are set by separate calls.
void ObjectiveItemDisplay::SetCorrespondingObjective(Objective* objective) { correspondingObjective = objective; }

}  // namespace simmer
