#include "engine/routines/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/routines/RoutineScheduler.h"

namespace simmer {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& promise = handle_.promise();
    promise.task = parent.promise().task;
    promise.continuation = parent;
    return handle_;  // the awaited routine starts at once
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    RoutineTask* task = promise.task;
    if (promise.continuation && !(task && task->failed)) return promise.continuation;
    if (task && !promise.continuation) task->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Exception in a routine: {0}", e.what());
    } catch (...) {
        Log::Error("Exception in a routine");
    }
    if (task) task->failed = true;
}

bool RoutineHandle::IsRunning() const {
    auto task = task_.lock();
    return task && task->root && !task->stopped;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Seconds;
    wait.seconds = seconds;
    RoutineScheduler::SetWait(h, std::move(wait));
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Frame;
    RoutineScheduler::SetWait(h, std::move(wait));
}

void WaitUntil::await_suspend(Routine::Handle h) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Until;
    wait.predicate = std::move(predicate);
    RoutineScheduler::SetWait(h, std::move(wait));
}

void AsyncOperationAwaiter::await_suspend(Routine::Handle h) const {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Operation;
    wait.operation = operation.GetState();
    RoutineScheduler::SetWait(h, std::move(wait));
}

}  // namespace simmer
