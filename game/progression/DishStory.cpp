/*
 * Chooses the picture and the dialogue that follow a finished dish. Start sets the picture and
 * Tell triggers the story, both by the verdict that CookingCompletedManager left in the
 * StageTracker.
 */
#include "game/progression/DishStory.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/dialogue/DialogueTrigger.h"
#include "game/framework/SingletonManager.h"
#include "game/progression/StageTracker.h"

namespace simmer {

void DishStory::Describe(TypeBuilder<DishStory>& type) {
    type.Field("dish", &DishStory::dish)
        .Field("goodDish", &DishStory::goodDish)
        .Field("failedDish", &DishStory::failedDish)
        .Field("goodStory", &DishStory::goodStory)
        .Field("failedStory", &DishStory::failedStory)
        .Method("Tell", &DishStory::Tell)
        .Faults(&DishStory::AuthoredFaults);
}

std::vector<std::string> DishStory::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (!goodStory) faults.emplace_back("No goodStory; nothing is told after a good dish");
    if (!failedStory) faults.emplace_back("No failedStory; a failed dish is told the good story");
    return faults;
}

// Requiring failedStory keeps picture and words in agreement: without it, a failed dish gets the
// good picture along with the good story. A missing tracker also counts as a good dish. Start and
// Tell each ask anew, so the verdict must not change between them.
bool DishStory::TellsOfAFailedDish() const {
    const StageTracker* tracker = SingletonManager::GetInstance<StageTracker>();
    return tracker && tracker->RecentDishFailed && failedStory;
}

void DishStory::Start() {
    if (Image* shown = dish.Get()) {
        // If the chosen picture is not set, the image keeps the sprite it already has.
        if (Sprite* picture = TellsOfAFailedDish() ? failedDish : goodDish) shown->sprite = picture;
    }
}

void DishStory::Tell() {
    // Does nothing when the chosen story is missing, which can only be the good one, since a
    // failed story is chosen only if it exists.
    if (DialogueTrigger* story = (TellsOfAFailedDish() ? failedStory : goodStory).Get()) story->TriggerDialogue();
}

}  // namespace simmer
