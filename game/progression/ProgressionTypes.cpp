/*
 * Enters the progression components in the type registry through one call, a Register line for
 * each class. The two savers name Saver as their base in their own Describe, and that base is not
 * registered here. The event OnStageSelect is no component and has no line either.
 */
#include "game/progression/ProgressionTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/progression/CookingCompletedManager.h"
#include "game/progression/CookingOverviewManager.h"
#include "game/progression/DishStory.h"
#include "game/progression/RatingsManager.h"
#include "game/progression/RatingsSaver.h"
#include "game/progression/StageProgressSaver.h"
#include "game/progression/Stage.h"
#include "game/progression/StageManager.h"
#include "game/progression/StageTracker.h"
#include "game/progression/Step.h"
#include "game/progression/StepList.h"
#include "game/progression/StepUI.h"

namespace simmer {

// A component added to this group needs both its include above and its own line in this list.
void RegisterProgressionTypes() {
    TypeRegistry::Register<RatingsManager>();
    TypeRegistry::Register<RatingsSaver>();
    TypeRegistry::Register<StageProgressSaver>();
    TypeRegistry::Register<StageTracker>();
    TypeRegistry::Register<StageManager>();
    TypeRegistry::Register<Stage>();
    TypeRegistry::Register<Step>();
    TypeRegistry::Register<StepUI>();
    TypeRegistry::Register<StepList>();
    TypeRegistry::Register<CookingOverviewManager>();
    TypeRegistry::Register<CookingCompletedManager>();
    TypeRegistry::Register<DishStory>();
}

}  // namespace simmer
