/*
 * Walks a list of objectives in order, keeping the waiting ones switched off. OnCreate collects
 * them and holds them back, Start switches on the first, and EndCurrentObjective ends the running
 * one and switches on its successor. The index currentObjective carries the progress: once it
 * equals the list size, everything is done.
 */
#include "game/objectives/ObjectiveManager.h"
#include "engine/data/TypeBuilder.h"

#include "engine/core/Log.h"
#include "game/objectives/Objective.h"

namespace simmer {

void ObjectiveManager::OnCreate() {
    objectives.clear();
    for (Objective* objective : GetComponentsInChildren<Objective>()) objectives.emplace_back(objective);
    for (auto& objective : objectives) HoldBack(*objective);
}

void ObjectiveManager::HoldBack(Objective& objective) {
    if (&objective.Owner() == &Owner()) {
        objective.SetEnabled(false);
    } else {
        objective.Owner().SetActive(false);
    }
}

void ObjectiveManager::Activate(Objective& objective) {
    objective.SetEnabled(true);
    objective.Owner().SetActive(true);
}

void ObjectiveManager::Start() {
    if (objectives.empty()) {
        Log::Error("{0}: No objectives in list", Name());
        return;
    }
    if (Objective* first = objectives[0].Get()) Activate(*first);
}

// With three objectives, the first two calls move the index to 1 and 2 and activate that entry;
// the third moves it to 3 and fires OnAllObjectivesDone. An entry whose reference is gone is
// stepped over without an End.
void ObjectiveManager::EndCurrentObjective() {
    // Nothing is left to end once every objective is done, and a press made
    // while the running objective ends (by one of its listeners) is the same press.
    if (AllObjectivesDone() || ending) return;
    if (Objective* current = objectives[currentObjective].Get()) {
        // Clears the flag on leaving this block, before the next objective is activated, even if
        // End throws.
        struct Ending {
            bool& flag;
            ~Ending() { flag = false; }
        } guard{ending};
        ending = true;
        current->End();
    }
    ++currentObjective;
    if (!AllObjectivesDone()) {
        if (Objective* next = objectives[currentObjective].Get()) Activate(*next);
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
