#include "game/objectives/TaskManager.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/hud/Duration.h"
#include "game/hud/TaskUI.h"
#include "game/objectives/Task.h"

namespace simmer {

void TaskManager::Describe(TypeBuilder<TaskManager>& type) {
    type.Field("Tasks", &TaskManager::Tasks)
        .Field("OnAllTasksDone", &TaskManager::OnAllTasksDone)
        .Method("RevealTask", &TaskManager::RevealTask);
}

void TaskManager::OnCreate() {
    if (Tasks.empty()) Log::Error("{0}: No item in Tasks list.", Name());
    taskInterfaces.clear();
    for (TaskUI* panel : GetComponentsInChildren<TaskUI>()) taskInterfaces.emplace_back(panel);
}

// The panel's own Duration, read from its object: the manager is enabled before the
// panels below it have made their creation calls.
static Duration* PanelDuration(const Ref<TaskUI>& panel) {
    const TaskUI* ui = panel.Get();
    return ui ? ui->GetComponent<Duration>() : nullptr;
}

void TaskManager::OnEnable() {
    endListeners.assign(taskInterfaces.size(), 0);
    for (std::size_t i = 0; i < taskInterfaces.size(); ++i) {
        if (Duration* d = PanelDuration(taskInterfaces[i])) {
            endListeners[i] = d->OnTimerEnd.AddListener(this, [this, i] { PanelTimeUp(i); });
        }
    }
}

void TaskManager::OnDisable() {
    for (std::size_t i = 0; i < taskInterfaces.size() && i < endListeners.size(); ++i) {
        if (Duration* d = PanelDuration(taskInterfaces[i])) d->OnTimerEnd.RemoveListener(endListeners[i]);
    }
}

void TaskManager::PanelTimeUp(std::size_t index) {
    if (static_cast<int>(index) + 1 == currentTask) RevealTask();
}

void TaskManager::RevealTask() {
    StopAllRoutines();
    StartRoutine(Revealing());
}

Routine TaskManager::Revealing() {
    const int panels = static_cast<int>(taskInterfaces.size());
    for (;;) {
        if (currentTask > 0) {
            if (TaskUI* shown = taskInterfaces[static_cast<std::size_t>(currentTask - 1)].Get()) co_await shown->Hide();
        }
        if (currentTask >= panels) {
            OnAllTasksDone.Invoke();
            co_return;
        }
        TaskUI* next = taskInterfaces[static_cast<std::size_t>(currentTask)].Get();
        ++currentTask;
        if (next) next->Reveal();
        // A panel with no time of its own (reported as it was made) would never hand
        // over: the next one follows it a frame later.
        if (next && next->Duration()) co_return;
        co_await NextFrame{};
    }
}

}  // namespace simmer
