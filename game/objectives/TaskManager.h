#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/ListenerList.h"

namespace simmer {

class Task;
class TaskUI;

// Reveals the task panels below it one after another: whenever the current
// panel's time runs out it hides that panel and reveals the next, and after
// the last it raises OnAllTasksDone. Something authored calls RevealTask once
// to show the first.
class TaskManager : public Component {
public:
    static void Describe(TypeBuilder<TaskManager>& type);

    std::vector<Ref<Task>> Tasks;
    Event<> OnAllTasksDone;

    const std::vector<Ref<TaskUI>>& TaskInterfaces() const { return taskInterfaces; }
    int CurrentTask() const { return currentTask; }

    void RevealTask();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Revealing();
    // The end of panel `index`'s time: heard only from the panel last revealed,
    // so a duration ended twice, or one started out of turn, skips no panel.
    void PanelTimeUp(std::size_t index);

    std::vector<Ref<TaskUI>> taskInterfaces;
    std::vector<ListenerId> endListeners;
    int currentTask = 0;
};

}  // namespace simmer
