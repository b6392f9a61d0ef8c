/*
 * Counts the seconds an objective has run and lets that one clock reach its two states, report
 * progress and end the objective; InitializeObjective sets the clock to zero and RunObjective adds
 * to it.
 */
#include "game/objectives/TimedObjective.h"

#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {

void TimedObjective::Describe(TypeBuilder<TimedObjective>& type) {
    type.Base<Objective>()
        .Field("perfectAfter", &TimedObjective::perfectAfter)
        .Field("overAfter", &TimedObjective::overAfter)
        .Field("moveOnAfter", &TimedObjective::moveOnAfter)
        .Field("perfectState", &TimedObjective::perfectState)
        .Field("overState", &TimedObjective::overState)
        .Field("OnProgress", &TimedObjective::OnProgress);
}

void TimedObjective::OnCreate() {
    perfectState.HasBeenReached = [this] { return elapsed >= perfectAfter; };
    overState.HasBeenReached = [this] { return elapsed >= overAfter; };
    ObjectiveStates.push_back(&perfectState);
    ObjectiveStates.push_back(&overState);
    perfectState.OnStateReached.AddListener(this, [this](ObjectiveState*) { GoToNextObjective(false); });
}

void TimedObjective::InitializeObjective() {
    elapsed = 0;
    movedOn = false;
}

void TimedObjective::RunObjective() {
    elapsed += Time::DeltaTime();
    // The share is not held at 1: with moveOnAfter 4, an elapsed time of 4.5 gives 1.125. A
    // moveOnAfter of zero or less reports 1 rather than dividing by it.
    OnProgress.Invoke(moveOnAfter > 0 ? elapsed / moveOnAfter : 1.0f);
    // Time keeps adding up past the limit, so movedOn keeps the automatic move to one per run.
    if (!movedOn && elapsed >= moveOnAfter) {
        movedOn = true;
        GoToNextObjective(true);
    }
}

bool TimedObjective::SuccessConditionMet() { return !perfectState.Active && overState.Active; }

}  // namespace simmer
