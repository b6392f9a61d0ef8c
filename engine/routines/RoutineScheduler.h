#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace simmer {

class Component;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Frame, Seconds, Until, Operation };
    Kind kind = Kind::None;
    long frame = 0;          // the frame in which the wait began
    double startTime = 0;    // scaled time when the wait began
    float seconds = 0;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation::State> operation;
};

// One started routine: its outermost coroutine frame and the innermost one
// that is waiting.
struct RoutineTask {
    Routine::Handle root;
    Routine::Handle leaf;
    RoutineWait wait;
    Component* owner = nullptr;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    bool failed = false;
};

// Runs the routines and delayed calls of one run.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(Component* owner);

    void CallLater(Component* owner, float seconds, std::function<void()> call);
    void CancelCalls(Component* owner);
    // Drops everything the component owns: routines and delayed calls.
    void Forget(Component* owner);

    // Resumes every routine whose wait is over and runs due delayed calls.
    void Tick();

    std::size_t RoutineCount() const;
    std::size_t PendingCallCount() const { return calls_.size(); }

    static void SetWait(Routine::Handle h, RoutineWait wait);

private:
    struct DelayedCall {
        Component* owner;
        std::shared_ptr<ObjectLife> ownerLife;
        long frame;
        double startTime;
        float seconds;
        std::function<void()> call;
        bool cancelled = false;
    };

    void Resume(RoutineTask& task, Routine::Handle h);
    bool IsDue(const RoutineWait& wait) const;
    void Retire(RoutineTask& task);
    void Compact();

    std::vector<std::shared_ptr<RoutineTask>> tasks_;
    std::vector<DelayedCall> calls_;
    bool ticking_ = false;
};

}  // namespace simmer
