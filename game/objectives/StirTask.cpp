/*
 * Counts clockwise circles while the task runs and passes each one on through OnStir. OnCreate
 * finds the detector and keeps it off, Setup switches it on and listens when the task begins, and
 * FinalizeTask undoes both before Task::End asks for the verdict.
 */
#include "game/objectives/StirTask.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/input/CircleGestureDetector.h"

namespace simmer {

void StirTask::Describe(TypeBuilder<StirTask>& type) {
    type.Base<Task>()
        .Field("stirCountRequired", &StirTask::stirCountRequired)
        .Field("OnStir", &StirTask::OnStir)
        .Method("InvokeOnStir", &StirTask::InvokeOnStir);
}

void StirTask::OnCreate() {
    // The base looks up the Duration here; without this call the task would never hear its timer.
    Task::OnCreate();
    circleGestureDetector = GetComponent<CircleGestureDetector>();
    // Circles drawn before the task's time are not its stirs.
    if (CircleGestureDetector* detector = circleGestureDetector.Get()) {
        detector->SetEnabled(false);
    } else {
        Log::Error("{0}: No CircleGestureDetector on the task's object", Name());
    }
}

void StirTask::Setup() {
    if (CircleGestureDetector* detector = circleGestureDetector.Get()) {
        detector->SetEnabled(true);
        detector->OnClockwiseCircleGesture.AddListener(this, &StirTask::InvokeOnStir);
    }
}

void StirTask::FinalizeTask() {
    if (CircleGestureDetector* detector = circleGestureDetector.Get()) {
        detector->OnClockwiseCircleGesture.RemoveListener(this, &StirTask::InvokeOnStir);
        detector->SetEnabled(false);
    }
}

void StirTask::InvokeOnStir() {
    // Counted before the event goes out, so listeners read a count that includes this circle.
    ++currentStirCount;
    Log::Info("{0} - Stir {1}", Name(), currentStirCount);
    OnStir.Invoke();
}

}  // namespace simmer
