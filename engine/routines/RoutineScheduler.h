#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace simmer {

class Component;

// Runs the routines and delayed calls of one run.
//
// The pass over all routines reads only their outermost frames, kept in a
// plain list in start order: a resume touches the frame it resumes and
// little else. Everything a component owns is found from the component
// itself (its routines are linked from it, its delayed calls carry its cancel
// count), so stopping or forgetting one component costs what it owns, not
// what the run holds: unloading a scene stays linear in its size.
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
    // A routine resumed by the pass is not looked at again in it; the engine
    // runs one pass per frame.
    void Tick();

    std::size_t RoutineCount() const;
    std::size_t PendingCallCount() const;

private:
    struct DelayedCall {
        Component* owner;
        std::shared_ptr<ObjectLife> ownerLife;
        std::uint32_t cancels;  // the owner's cancel count when it was made
        long frame;
        double startTime;
        float seconds;
        std::function<void()> call;
        bool done = false;
    };

    void Resume(Routine::Handle root);
    // Whether a wait other than a frame's is over; a wait condition that throws ends the routine.
    bool IsDue(Routine::Handle root, RoutineWait wait, long frame, double now);
    // Stops a routine that is not running: its frames are destroyed.
    void Retire(Routine::Handle root);
    // Stops a routine now, or once its resume returns when it is running.
    void StopTask(RoutineTask& task);
    bool IsLive(const DelayedCall& call) const;
    void Link(RoutineTask& task);
    void Unlink(RoutineTask& task);
    // Drops ended routines from the list once they are many.
    void CompactWhenSparse();

    std::vector<Routine::Handle> roots_;  // null where a routine has ended
    std::vector<std::shared_ptr<RoutineTask>> tasks_;  // beside roots_, kept out of the frames
    std::size_t ended_ = 0;               // null entries in roots_
    std::vector<DelayedCall> calls_;
    bool ticking_ = false;
};

}  // namespace simmer
