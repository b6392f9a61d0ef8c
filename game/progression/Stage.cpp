/*
 * On start, looks up this stage's result in the StageManager and copies it into the component.
 * Without a manager or an entry, StageResult keeps the value it had. The manager reference is
 * shared by the Stage objects and is looked up again only while it is empty.
 */
#include "game/progression/Stage.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/Grade.h"
#include "game/framework/SingletonManager.h"
#include "game/framework/StageData.h"
#include "game/progression/StageManager.h"

namespace simmer {

RunLocal<Ref<StageManager>> Stage::stageManager;

void Stage::Describe(TypeBuilder<Stage>& type) {
    type.Field("StageData", &Stage::StageData).Field("StageResult", &Stage::StageResult);
}

void Stage::Start() {
    if (!*stageManager) *stageManager = SingletonManager::GetInstance<StageManager>();
    StageManager* manager = stageManager->Get();
    if (!manager) return;
    auto it = manager->StageProgress.find(StageData);
    if (it == manager->StageProgress.end()) return;
    // This is a copy, so a result stored in the manager later does not reach this component.
    StageResult = it->second;
    Log::Info("Grade: {0} | Score: {1}", EnumToString(StageResult.Grade), StageResult.Score);
}

}  // namespace simmer
