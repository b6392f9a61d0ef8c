#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "game/framework/StageResult.h"

namespace simmer {

class StageData;

// The stages in playing order, the current one, and the results of played stages.
class StageManager : public Component {
public:
    static void Describe(TypeBuilder<StageManager>& type);

    std::vector<StageData*> stages;
    bool stageSelectionAvailable = false;

    std::map<const StageData*, StageResult> StageProgress;
    StageData* CurrentStage = nullptr;

    void MoveToNextStage();

    void OnCreate() override;

private:
    int nextPlayableStage = 0;
};

}  // namespace simmer
