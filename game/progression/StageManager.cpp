/*
 * Steps through an ordered list of stages with an index and publishes the current one, next to the
 * map of results that Stage components read. It registers itself as a singleton on creation.
 */
#include "game/progression/StageManager.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/SingletonManager.h"
#include "game/framework/StageData.h"

namespace simmer {

void StageManager::Describe(TypeBuilder<StageManager>& type) {
    type.Field("stages", &StageManager::stages)
        .Field("stageSelectionAvailable", &StageManager::stageSelectionAvailable)
        .Method("MoveToNextStage", &StageManager::MoveToNextStage);
}

void StageManager::OnCreate() {
    SingletonManager::Register<StageManager>(this);
    // With stage selection on, CurrentStage is left untouched and an empty list is not reported.
    if (stageSelectionAvailable) return;
    if (stages.empty()) {
        Log::Error("{0}: No stages in list", Name());
        return;
    }
    CurrentStage = stages[static_cast<std::size_t>(nextPlayableStage)];
}

void StageManager::MoveToNextStage() {
    ++nextPlayableStage;
    // With three stages the third call raises the index to 3, the test 3 < 3 fails, and
    // CurrentStage stays on the last stage.
    if (nextPlayableStage < static_cast<int>(stages.size())) {
        CurrentStage = stages[static_cast<std::size_t>(nextPlayableStage)];
    } else {
        Log::Info("Finished all stages.");
    }
    Log::Info("Next Stage: {0}", CurrentStage ? CurrentStage->DisplayName : std::string());
}

}  // namespace simmer
