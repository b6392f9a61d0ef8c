/*
 * Links nested coroutine frames into a chain and passes control along it. Awaiting a routine makes
 * its frame the leaf that the scheduler resumes, and its normal end hands that place back to the
 * caller. The waits only note, in the suspended frame and its task, what the scheduler must test
 * later. Finished and failed flags go to the root frame's promise, where the scheduler looks after
 * each resume.
 */
#include "engine/routines/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace simmer {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

// Routine objects living in the destroyed frame are destroyed too, so nested frames go with it.
Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& promise = handle_.promise();
    RoutineTask* task = parent.promise().task;
    promise.task = task;
    promise.continuation = parent;
    if (task && task->root) task->root.promise().leaf = handle_;
    return handle_;  // the awaited routine starts at once
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    RoutineTask* task = promise.task;
    // With no started task there is no leaf to keep, so control simply returns to the awaiting
    // frame, if there is one.
    if (!task || !task->root) return promise.continuation ? std::coroutine_handle<>(promise.continuation)
                                                           : std::noop_coroutine();
    auto& root = task->root.promise();
    if (!promise.continuation) {
        root.state |= promise_type::kFinished;
        return std::noop_coroutine();
    }
    // A frame that threw ends the whole routine; its caller does not go on.
    if (root.state & promise_type::kFailed) return std::noop_coroutine();
    root.leaf = promise.continuation;
    return promise.continuation;
}

// Runs before the final suspend, so FinalAwaiter already sees kFailed and leaves the caller
// suspended.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Exception in a routine: {0}", e.what());
    } catch (...) {
        Log::Error("Exception in a routine");
    }
    if (task && task->root) task->root.promise().state |= kFailed;
}

bool RoutineHandle::IsRunning() const {
    auto task = task_.lock();
    return task && task->root && !(task->root.promise().state & Routine::promise_type::kStopped);
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& promise = h.promise();
    promise.wait = RoutineWait::Seconds;
    if (RoutineTask* task = promise.task) {
        task->seconds = seconds;
        // Keeps the wait from ending in the frame it began: zero seconds from frame 7 end in frame
        // 8 at the earliest.
        task->waitFrame = Time::FrameCount();
        task->waitTime = Time::Now();
    }
}

void WaitUntil::await_suspend(Routine::Handle h) {
    auto& promise = h.promise();
    promise.wait = RoutineWait::Until;
    if (RoutineTask* task = promise.task) {
        task->predicate = std::move(predicate);
        task->waitFrame = Time::FrameCount();
    }
}

void LoadHandleAwaiter::await_suspend(Routine::Handle h) const {
    auto& promise = h.promise();
    promise.wait = RoutineWait::Operation;
    if (RoutineTask* task = promise.task) task->operation = operation.GetState();
}

}  // namespace simmer
