#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"
#include "game/framework/StageResult.h"

namespace simmer {

class StageData;
class StageManager;

// Stands for one stage and picks up its result, when there is one.
class Stage : public Component {
public:
    static void Describe(TypeBuilder<Stage>& type);

    simmer::StageData* StageData = nullptr;
    simmer::StageResult StageResult;

    void Start() override;

private:
    static RunLocal<Ref<StageManager>> stageManager;
};

}  // namespace simmer
