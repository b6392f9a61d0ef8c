/*
 * Exposes the five zone images as named fields, listed from the lowest rating to the highest.
 */
#include "game/prompts/PromptAreas.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace simmer {

void PromptAreas::Describe(TypeBuilder<PromptAreas>& type) {
    type.Field("Awful", &PromptAreas::Awful)
        .Field("Bad", &PromptAreas::Bad)
        .Field("Good", &PromptAreas::Good)
        .Field("Great", &PromptAreas::Great)
        .Field("Perfect", &PromptAreas::Perfect);
}

}  // namespace simmer
