/*
 * Puts the game's objective, step and task types into the type registry, with one explicit
 * Register call per class. The function keeps no state and passes nothing but the class itself, as
 * the template argument. What a class exposes is written beside the class: PourObjective, for one,
 * has a static Describe that names its base and its fields to a TypeBuilder. Adding a class to the
 * list therefore takes its header among the includes and its own line in the function.
 */
#include "game/objectives/ObjectivesTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/objectives/AddIngredientObjective.h"
#include "game/objectives/AddRequiredAmountObjective.h"
#include "game/objectives/AdjustHeatObjective.h"
#include "game/objectives/BlowObjective.h"
#include "game/objectives/ChopIngredientObjective.h"
#include "game/objectives/Choppable.h"
#include "game/objectives/CoverCookwareObjective.h"
#include "game/objectives/ChoppingScript.h"
#include "game/objectives/ChoppingStep.h"
#include "game/objectives/Kitchen.h"
#include "game/objectives/MinceIngredientObjective.h"
#include "game/objectives/Minceable.h"
#include "game/objectives/Objective.h"
#include "game/objectives/ObjectiveManager.h"
#include "game/objectives/PourObjective.h"
#include "game/objectives/PreheatCookwareAddIngredientObjective.h"
#include "game/objectives/RemoveScumObjective.h"
#include "game/objectives/StirFryObjective.h"
#include "game/objectives/StirObjective.h"
#include "game/objectives/TurnOffHeatWhenCookedObjective.h"
#include "game/objectives/BoilingStep.h"
#include "game/objectives/GrillingStep.h"
#include "game/objectives/PromptObjective.h"
#include "game/objectives/WaitForScumObjective.h"
#include "game/objectives/TiltObjective.h"
#include "game/objectives/ShakeObjective.h"
#include "game/objectives/ShakeObjective2.h"
#include "game/objectives/Flippable.h"
#include "game/objectives/FlipIngredientObjective.h"
#include "game/objectives/TransitionalStepObjective.h"
#include "game/objectives/AddIngredientDragTask.h"
#include "game/objectives/AdjustHeatTask.h"
#include "game/objectives/LidTask.h"
#include "game/objectives/RatingComment.h"
#include "game/objectives/StirTask.h"
#include "game/objectives/Task.h"
#include "game/objectives/TaskManager.h"

namespace simmer {

// Nothing ties a class declaration to this list, so a class left out still compiles and still
// works when C++ code names it directly. The omission matters only where a type is reached through
// the registry.
void RegisterObjectivesTypes() {
    TypeRegistry::Register<Kitchen>();
    // Stands ahead of the classes that name it through Base<Objective>() in their Describe, such
    // as PourObjective. Adding new objectives below this line keeps the base first.
    TypeRegistry::Register<Objective>();
    TypeRegistry::Register<ObjectiveManager>();
    TypeRegistry::Register<AddIngredientObjective>();
    TypeRegistry::Register<AddRequiredAmountObjective>();
    TypeRegistry::Register<PreheatCookwareAddIngredientObjective>();
    TypeRegistry::Register<ChopIngredientObjective>();
    TypeRegistry::Register<Choppable>();
    TypeRegistry::Register<MinceIngredientObjective>();
    TypeRegistry::Register<Minceable>();
    TypeRegistry::Register<ChoppingStep>();
    TypeRegistry::Register<ChoppingScript>();
    TypeRegistry::Register<StirObjective>();
    TypeRegistry::Register<StirFryObjective>();
    TypeRegistry::Register<AdjustHeatObjective>();
    TypeRegistry::Register<TurnOffHeatWhenCookedObjective>();
    TypeRegistry::Register<CoverCookwareObjective>();
    TypeRegistry::Register<PromptObjective>();
    TypeRegistry::Register<BoilingStep>();
    TypeRegistry::Register<GrillingStep>();
    TypeRegistry::Register<PourObjective>();
    TypeRegistry::Register<WaitForScumObjective>();
    TypeRegistry::Register<RemoveScumObjective>();
    TypeRegistry::Register<BlowObjective>();
    TypeRegistry::Register<TiltObjective>();
    TypeRegistry::Register<ShakeObjective>();
    // Needs its own line beside ShakeObjective: both derive straight from Objective, and neither
    // brings the other along.
    TypeRegistry::Register<ShakeObjective2>();
    TypeRegistry::Register<Flippable>();
    TypeRegistry::Register<FlipIngredientObjective>();
    TypeRegistry::Register<TransitionalStepObjective>();
    // A plain struct whose Describe names fields and no base, so registration does not depend on
    // descending from Objective.
    TypeRegistry::Register<RatingComment>();
    TypeRegistry::Register<Task>();
    TypeRegistry::Register<TaskManager>();
    TypeRegistry::Register<AddIngredientDragTask>();
    TypeRegistry::Register<AdjustHeatTask>();
    TypeRegistry::Register<LidTask>();
    TypeRegistry::Register<StirTask>();
}

}  // namespace simmer
