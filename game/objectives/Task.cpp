/*
 * Runs one timed task off the start and end events of its Duration. Begin calls Setup and opens
 * the frames in which Update runs RunTask; End closes them, lets the subclass clean up, takes the
 * verdict and raises the result events. `begun` and `ended` are never cleared, so a task object
 * serves a single run.
 */
#include "game/objectives/Task.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/framework/SingletonManager.h"
#include "game/hud/Duration.h"
#include "game/input/InputHandler.h"
#include "game/input/SwipeDetector.h"

namespace simmer {

void Task::Describe(TypeBuilder<Task>& type) {
    type.Field("OnBegin", &Task::OnBegin)
        .Field("OnEnd", &Task::OnEnd)
        .Field("OnSuccess", &Task::OnSuccess)
        .Field("OnFail", &Task::OnFail)
        .Field("RatingComment", &Task::RatingComment)
        .Method("Begin", &Task::Begin)
        .Method("End", &Task::End)
        .Faults(&Task::AuthoredFaults, FaultReport::OnCreate);
}

std::vector<std::string> Task::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (const auto* d = GetComponent<simmer::Duration>()) {
        // A task given no time ends in the frame it begins: the player never has a chance.
        const float length = d->Countdown ? d->MaxDuration : d->MaxDuration - d->CurrentTime;
        // Counting up from 4 to 10 leaves 6 seconds; a countdown is measured by its whole
        // MaxDuration.
        if (length <= 0) faults.push_back(Log::Format("The task's duration must be longer than 0 seconds, not {0}", length));
    } else {
        faults.emplace_back("No Duration on the task's object: it never begins");
    }
    if (RatingComment.SuccessText.empty() || RatingComment.FailText.empty()) {
        faults.emplace_back("The task's RatingComment needs both texts");
    }
    return faults;
}

simmer::Duration* Task::TaskDuration() const { return duration.Get(); }
simmer::InputHandler* Task::Input() const { return inputHandler.Get(); }

void Task::OnCreate() {
    duration = GetComponent<simmer::Duration>();
    inputHandler = SingletonManager::GetInstance<simmer::InputHandler>();
}

void Task::OnEnable() {
    if (simmer::Duration* d = duration.Get()) {
        // The ids are kept because OnDisable needs them to remove these lambdas.
        beginListener = d->OnTimerStart.AddListener(this, [this] { Begin(); });
        endListener = d->OnTimerEnd.AddListener(this, [this] { End(); });
    }
}

void Task::OnDisable() {
    if (simmer::Duration* d = duration.Get()) {
        d->OnTimerStart.RemoveListener(beginListener);
        d->OnTimerEnd.RemoveListener(endListener);
    }
}

void Task::Update() {
    if (active) RunTask();
}

void Task::Begin() {
    // A duration started again after its end announces its start once more; the task ran already.
    if (begun || ended) return;
    begun = true;
    Log::Info("Task begun.");
    Setup();
    // Set after Setup, so RunTask is not run on a task that is still being set up.
    active = true;
    OnBegin.Invoke(this);
}

// This can run without a Begin before it, so a FinalizeTask must cope with a Setup that never ran.
void Task::End() {
    // Judged once: a duration ended again from outside raises its end again.
    if (ended) return;
    ended = true;
    Log::Info("Task ended.");
    active = false;
    // Runs before the verdict, so it must leave alone whatever SuccessConditionMet reads.
    FinalizeTask();
    successful = SuccessConditionMet();
    if (successful) {
        Log::Info("Task - Succesful - {0}", Name());
        OnSuccess.Invoke(this);
    } else {
        Log::Info("Task - Failed - {0}", Name());
        OnFail.Invoke(this);
    }
    // Raised after OnSuccess or OnFail, when Successful already gives the result.
    OnEnd.Invoke(this);
}

}  // namespace simmer
