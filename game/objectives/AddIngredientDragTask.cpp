/*
 * Judges a drag task by walking the required pictures and failing at the first one not showing.
 */
#include "game/objectives/AddIngredientDragTask.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {

void AddIngredientDragTask::Describe(TypeBuilder<AddIngredientDragTask>& type) {
    type.Base<Task>().Field("ingredientsRequiredInCookware", &AddIngredientDragTask::ingredientsRequiredInCookware);
}

void AddIngredientDragTask::Setup() {
    // The empty list is only logged; SuccessConditionMet then finds nothing missing and returns
    // true.
    if (ingredientsRequiredInCookware.empty()) Log::Error("{0}: No ingredient(s) in required list.", Name());
}

bool AddIngredientDragTask::SuccessConditionMet() {
    for (const auto& picture : ingredientsRequiredInCookware) {
        // A picture that is gone shows nothing either.
        if (!picture || !picture->ActiveInHierarchy()) return false;
    }
    return true;
}

}  // namespace simmer
