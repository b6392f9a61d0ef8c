#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/AsyncOperation.h"

namespace simmer {

class Component;
struct RoutineTask;

// A routine: a C++20 coroutine run by the engine's scheduler. Inside one,
// `co_await` a wait (WaitSeconds, NextFrame, WaitUntil), another Routine (it
// starts at once and the caller resumes when it ends) or an AsyncOperation.
// Started with Component::StartRoutine, it runs synchronously up to its first wait.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine from another routine.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle Release() { return std::exchange(handle_, {}); }

    Handle handle_;
};

// Identifies a started routine, for StopRoutine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task_(std::move(task)) {}
    std::weak_ptr<RoutineTask> task_;
};

// Resumes in the first frame in which at least `seconds` of scaled game time
// have passed since the wait began; zero or less resumes in the next frame.
struct WaitSeconds {
    constexpr WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the first later frame in which `predicate` answers true.
//
// g++ 12 destroys a lambda temporary twice when it is written inside a
// co_await expression and captures something that owns memory (a string, a
// vector...). Name such a lambda first:
//     auto ready = [this, name] { return IsReady(name); };
//     co_await WaitUntil(ready);
// Lambdas that capture only pointers and numbers are safe inline.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition) : predicate(std::move(condition)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    std::function<bool()> predicate;
};

// co_await on an AsyncOperation resumes once it is done.
struct AsyncOperationAwaiter {
    AsyncOperation operation;
    bool await_ready() const noexcept { return operation.IsDone(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline AsyncOperationAwaiter operator co_await(AsyncOperation operation) {
    return {std::move(operation)};
}

}  // namespace simmer
