/*
 * Registers the task's required setting and its setter by name, so that authored data can reach
 * them.
 */
#include "game/objectives/AdjustHeatTask.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void AdjustHeatTask::Describe(TypeBuilder<AdjustHeatTask>& type) {
    type.Base<Task>()
        .Field("requiredHeatSetting", &AdjustHeatTask::requiredHeatSetting)
        .Method("SetCurrentSetting", &AdjustHeatTask::SetCurrentSetting);
}

}  // namespace simmer
