/*
 * Stores the grade and score of each played stage as two integers and rebuilds the manager's
 * results from them. Save writes both entries for every result in StageProgress. Load is led by
 * the grade entries: each one that matches gives the stage's name, and that name is used to find
 * the asset and to fetch the score. A score without a grade is therefore not restored.
 */
#include "game/progression/StageProgressSaver.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/SaveData.h"
#include "game/framework/StageData.h"
#include "game/progression/StageManager.h"

namespace simmer {

namespace {
constexpr const char* kGrade = "StageGrade";
constexpr const char* kScore = "StageScore";
}  // namespace

void StageProgressSaver::Describe(TypeBuilder<StageProgressSaver>& type) {
    type.Base<Saver>()
        .Field("stageManager", &StageProgressSaver::stageManager)
        .Faults(&StageProgressSaver::AuthoredFaults);
}

std::vector<std::string> StageProgressSaver::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (!stageManager) faults.emplace_back("No stage manager to keep");
    return faults;
}

// The kind of value comes before this part: with identifier "A", stage "Soup" has the keys
// "StageGradeA/Soup" and "StageScoreA/Soup".
std::string StageProgressSaver::SetKey() { return uniqueIdentifier + "/"; }

void StageProgressSaver::Save() {
    const StageManager* manager = stageManager.Get();
    if (!manager || !saveData) return;
    for (const auto& [stage, result] : manager->StageProgress) {
        if (!stage) continue;
        saveData->Save(kGrade + key + stage->Name(), static_cast<int>(result.Grade));
        saveData->Save(kScore + key + stage->Name(), static_cast<int>(result.Score));
    }
}

void StageProgressSaver::Load() {
    StageManager* manager = stageManager.Get();
    if (!manager || !saveData) return;
    const std::string grades = kGrade + key;
    const auto& table = saveData->intKeyValuePairLists;
    for (std::size_t i = 0; i < table.keys.size(); ++i) {
        if (!table.keys[i].starts_with(grades)) continue;
        const int grade = table.values[i];
        // The check relies on Ungraded being the lowest and F the highest value of Grade; a grade
        // added outside those two would be dropped here.
        if (grade < static_cast<int>(Grade::Ungraded) || grade > static_cast<int>(Grade::F)) continue;
        const std::string name = table.keys[i].substr(grades.size());
        auto* stage = AssetDatabase::Find<StageData>(name);
        if (!stage) continue;
        int score = 0;
        saveData->Load(kScore + key + name, score);
        // Replaces whatever result the manager already holds for the stage, with no comparison of
        // the two.
        manager->StageProgress[stage] = StageResult(static_cast<Grade>(grade), score);
    }
}

}  // namespace simmer
