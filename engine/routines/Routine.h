#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/LoadHandle.h"
#include "engine/core/BlockPool.h"

namespace simmer {

class Component;
struct RoutineTask;

// What the innermost frame of a routine waits for.
enum class RoutineWait : std::uint8_t { None, Frame, Seconds, Until, Operation };

// A routine: a C++20 coroutine run by the engine's scheduler. Inside one,
// `co_await` a wait (WaitSeconds, NextFrame, WaitUntil), another Routine (it
// starts at once and the caller resumes when it ends) or an LoadHandle.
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

    // What every frame knows, and, in the outermost frame of a started
    // routine, what the scheduler's pass over all routines reads: everything
    // a resume needs sits in the frame it is about to resume.
    struct promise_type {
        // Bits of `state`, kept in the outermost frame.
        static constexpr std::uint8_t kRunning = 1;   // resumed further up the stack
        static constexpr std::uint8_t kStopped = 2;   // stopped: resumed no more
        static constexpr std::uint8_t kFinished = 4;  // the outermost frame returned
        static constexpr std::uint8_t kFailed = 8;    // a frame threw

        // What a resume reads first, next to the frame's own resume pointer.
        Handle leaf;                           // the outermost frame's: the innermost frame, to resume
        long startFrame = 0;                   // the outermost frame's: the frame it was started in
        RoutineWait wait = RoutineWait::None;  // while this frame is the innermost
        std::uint8_t state = 0;                // the outermost frame's
        std::uint32_t slot = 0;                // the outermost frame's: its place in the scheduler's list
        RoutineTask* task = nullptr;           // the started routine this frame belongs to
        Handle continuation;                   // the frame awaiting this one

        // Routine frames sit together in memory too (see BlockPool).
        static void* operator new(std::size_t size) { return detail::AllocateBlock(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeBlock(frame, size); }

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

// The rest of a started routine's bookkeeping: what only the rarer waits,
// stopping and the owner need. The scheduler keeps it as long as the
// routine's outermost frame; a RoutineHandle only looks at it.
struct RoutineTask {
    Routine::Handle root;  // null once the routine has ended
    // The waits that carry data; the frame and time a wait began in.
    float seconds = 0;
    long waitFrame = 0;
    double waitTime = 0;
    std::function<bool()> predicate;
    std::shared_ptr<LoadHandle::State> operation;
    // The owner's routines, oldest first; the first one's `previous` is the last.
    Component* owner = nullptr;
    RoutineTask* previous = nullptr;
    RoutineTask* next = nullptr;
};

// Resumes in the first frame in which at least `seconds` of scaled game time
// have passed since the wait began; zero or less resumes in the next frame.
struct WaitSeconds {
    constexpr WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the next frame. The commonest wait by far: it only marks the frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait::Frame; }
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

// co_await on an LoadHandle resumes once it is done.
struct LoadHandleAwaiter {
    LoadHandle operation;
    bool await_ready() const noexcept { return operation.IsDone(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline LoadHandleAwaiter operator co_await(LoadHandle operation) {
    return {std::move(operation)};
}

}  // namespace simmer
