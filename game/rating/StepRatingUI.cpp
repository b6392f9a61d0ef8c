/*
 * Finds a text below its own object once, at creation, and writes a step's points into it when
 * told.
 */
#include "game/rating/StepRatingUI.h"

#include <string>

#include "engine/data/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/rating/StepRating.h"

namespace simmer {

void StepRatingUI::Describe(TypeBuilder<StepRatingUI>& type) { type.Method("ShowRating", &StepRatingUI::ShowRating); }

void StepRatingUI::OnCreate() {
    for (Text* found : GetComponentsInChildren<Text>(true)) {
        // A text on this very object is passed over.
        if (&found->Owner() != &Owner()) {
            text = found;
            break;
        }
    }
}

void StepRatingUI::ShowRating(StepRating* stepRating) {
    // Done before the checks, so the object appears even without a rating.
    Owner().SetActive(true);
    if (Text* t = text.Get(); t && stepRating) t->text = std::to_string(stepRating->Rating);
}

}  // namespace simmer
