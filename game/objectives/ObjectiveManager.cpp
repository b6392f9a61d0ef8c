#include "game/objectives/ObjectiveManager.h"
#include "engine/data/TypeBuilder.h"

#include "engine/core/Log.h"
#include "game/objectives/Objective.h"

namespace simmer {

void ObjectiveManager::OnCreate() {
    objectives.clear();
    for (Objective* objective : GetComponentsInChildren<Objective>()) objectives.emplace_back(objective);
    for (auto& objective : objectives) objective->Owner().SetActive(false);
}

void ObjectiveManager::Start() {
    if (objectives.empty()) {
        Log::Error("{0}: No objectives in list", Name());
        return;
    }
    if (Objective* first = objectives[0].Get()) first->Owner().SetActive(true);
}

void ObjectiveManager::EndCurrentObjective() {
    // Nothing is left to end once every objective is done.
    if (AllObjectivesDone()) return;
    if (Objective* current = objectives[currentObjective].Get()) current->End();
    ++currentObjective;
    if (!AllObjectivesDone()) {
        if (Objective* next = objectives[currentObjective].Get()) next->Owner().SetActive(true);
        return;
    }
    Log::Info("All objectives done.");
    OnAllObjectivesDone.Invoke();
}

void ObjectiveManager::Describe(TypeBuilder<ObjectiveManager>& type) {
    type.Field("OnAllObjectivesDone", &ObjectiveManager::OnAllObjectivesDone)
        .Method("EndCurrentObjective", &ObjectiveManager::EndCurrentObjective);
}

}  // namespace simmer
