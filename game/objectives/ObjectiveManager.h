#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace simmer {

class Objective;

// Runs the objectives below it one at a time, in hierarchy order.
class ObjectiveManager : public Component {
public:
    static void Describe(TypeBuilder<ObjectiveManager>& type);

    Event<> OnAllObjectivesDone;

    // Complete from this manager's creation on.
    const std::vector<Ref<Objective>>& Objectives() const { return objectives; }
    int CurrentObjective() const { return currentObjective; }
    bool AllObjectivesDone() const { return currentObjective >= static_cast<int>(objectives.size()); }

    // Bound to the HUD's Next control: ends the running objective, starts the next.
    void EndCurrentObjective();

    void OnCreate() override;
    void Start() override;

private:
    // An objective waits with its object switched off; one on the manager's own
    // object, which must stay on for the manager to run, waits switched off itself.
    void HoldBack(Objective& objective);
    void Activate(Objective& objective);

    std::vector<Ref<Objective>> objectives;
    int currentObjective = 0;
    bool ending = false;  // inside the running objective's End
};

}  // namespace simmer
