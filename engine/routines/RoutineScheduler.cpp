#include "engine/routines/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace simmer {
namespace {
using Promise = Routine::promise_type;

// Frame times are sums of floats; a wait of 1 s over 60 frames of 1/60 s must
// still end on the 60th frame.
constexpr double kTimeTolerance = 1e-6;

bool SecondsElapsed(long frame, double now, long startFrame, double startTime, float seconds) {
    if (frame <= startFrame) return false;
    return now - startTime + kTimeTolerance >= seconds;
}

// Below this many ended routines, dropping them from the list can wait.
constexpr std::size_t kCompactAtLeast = 64;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (Routine::Handle root : roots_) {
        if (!root) continue;
        root.promise().task->root = {};
        root.destroy();
    }
    tasks_.clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    const Routine::Handle root = routine.Release();
    auto task = std::allocate_shared<RoutineTask>(detail::BlockAllocator<RoutineTask>{});
    task->root = root;
    task->owner = owner;
    if (owner) Link(*task);
    Promise& promise = root.promise();
    promise.task = task.get();
    promise.leaf = root;
    promise.startFrame = Time::FrameCount();
    promise.slot = static_cast<std::uint32_t>(roots_.size());
    roots_.push_back(root);
    tasks_.push_back(task);
    Resume(root);
    return RoutineHandle(task);
}

// Inlined into the pass over all routines: the call alone was a tenth of a resume.
inline __attribute__((always_inline)) void RoutineScheduler::Resume(Routine::Handle root) {
    Promise& promise = root.promise();
    promise.state |= Promise::kRunning;
    const Routine::Handle leaf = promise.leaf;
    Promise& waiting = leaf.promise();
    const RoutineWait was = waiting.wait;
    // A frame that then waits on an awaitable of another kind is resumed next
    // pass, which a frame wait left in place does as well.
    if (was != RoutineWait::Frame) {
        waiting.wait = RoutineWait::None;
        if (was == RoutineWait::Until) promise.task->predicate = nullptr;
        if (was == RoutineWait::Operation) promise.task->operation.reset();
    }
    leaf.resume();
    promise.state &= ~Promise::kRunning;
    if (promise.state & (Promise::kStopped | Promise::kFinished | Promise::kFailed)) Retire(root);
}

void RoutineScheduler::Retire(Routine::Handle root) {
    Promise& promise = root.promise();
    RoutineTask& task = *promise.task;
    promise.state |= Promise::kStopped;
    const std::uint32_t slot = promise.slot;
    roots_[slot] = {};
    ++ended_;
    Unlink(task);
    task.root = {};
    root.destroy();
    tasks_[slot].reset();  // a RoutineHandle may still hold it
}

void RoutineScheduler::StopTask(RoutineTask& task) {
    if (!task.root) return;
    Promise& promise = task.root.promise();
    promise.state |= Promise::kStopped;
    if (!(promise.state & Promise::kRunning)) Retire(task.root);
}

void RoutineScheduler::Link(RoutineTask& task) {
    RoutineTask*& first = task.owner->routines_;
    task.next = nullptr;
    if (!first) {
        first = &task;
        task.previous = &task;
        return;
    }
    RoutineTask* last = first->previous;
    last->next = &task;
    task.previous = last;
    first->previous = &task;
}

void RoutineScheduler::Unlink(RoutineTask& task) {
    if (!task.owner) return;
    RoutineTask*& first = task.owner->routines_;
    if (&task == first) {
        first = task.next;
        if (first) first->previous = task.previous;
    } else {
        task.previous->next = task.next;
        (task.next ? task.next->previous : first->previous) = task.previous;
    }
    task.owner = nullptr;
    task.previous = task.next = nullptr;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto task = handle.task_.lock()) StopTask(*task);
}

void RoutineScheduler::StopAll(Component* owner) {
    if (!owner) {
        // Routines started with no owner: only a scan finds them.
        for (std::size_t i = 0; i < roots_.size(); ++i) {
            if (roots_[i] && !roots_[i].promise().task->owner) StopTask(*roots_[i].promise().task);
        }
        CompactWhenSparse();
        return;
    }
    // Oldest first. Destroying frames may start or stop routines, so after
    // each one the walk starts again; what it passes over is stopped already
    // and still running (resumed further up the stack), never many.
    for (RoutineTask* task = owner->routines_; task;) {
        Promise& promise = task->root.promise();
        if (promise.state & Promise::kStopped) {
            task = task->next;
            continue;
        }
        promise.state |= Promise::kStopped;
        if (promise.state & Promise::kRunning) {
            task = task->next;
            continue;
        }
        Retire(task->root);
        task = owner->routines_;
    }
    CompactWhenSparse();
}

void RoutineScheduler::CallLater(Component* owner, float seconds, std::function<void()> call) {
    calls_.push_back({owner, owner->Life(), owner->callCancels_, Time::FrameCount(), Time::Now(), seconds,
                      std::move(call)});
}

void RoutineScheduler::CancelCalls(Component* owner) {
    // The owner's calls stop counting at once; the next pass drops them.
    if (owner) ++owner->callCancels_;
}

bool RoutineScheduler::IsLive(const DelayedCall& call) const {
    return !call.done && call.ownerLife->target && call.owner->callCancels_ == call.cancels;
}

void RoutineScheduler::Forget(Component* owner) {
    StopAll(owner);
    // Routines still running further up the stack end when their resume
    // returns; they no longer know the component.
    while (RoutineTask* task = owner->routines_) Unlink(*task);
    CancelCalls(owner);
}

bool RoutineScheduler::IsDue(Routine::Handle root, RoutineWait wait, long frame, double now) {
    RoutineTask& task = *root.promise().task;
    switch (wait) {
        case RoutineWait::None: return true;
        case RoutineWait::Frame: return frame > root.promise().startFrame;
        case RoutineWait::Seconds: return SecondsElapsed(frame, now, task.waitFrame, task.waitTime, task.seconds);
        case RoutineWait::Until:
            if (frame <= task.waitFrame) return false;
            try {
                return !task.predicate || task.predicate();
            } catch (const std::exception& e) {
                // A wait condition that throws ends its routine, like a throw inside the routine.
                Log::Error("Exception in a routine's wait condition: {0}", e.what());
                Retire(root);
                return false;
            }
        case RoutineWait::Operation: return !task.operation || task.operation->done;
    }
    return true;
}

void RoutineScheduler::Tick() {
    ticking_ = true;
    const Engine::TimeState& time = Engine::Current().TimeData();
    const long frame = time.frameCount;
    const double now = time.now;
    // Routines started during this pass already ran up to their first wait.
    const std::size_t count = roots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Routine::Handle root = roots_[i];
        if (!root) continue;
        Promise& promise = root.promise();
        if (promise.state & (Promise::kStopped | Promise::kRunning)) continue;
        const RoutineWait wait = promise.leaf.promise().wait;
        if (wait == RoutineWait::Frame) {
            // Most routines wait a frame at a time: that test comes first. One
            // resumed earlier waits for this pass at the latest; one started
            // this frame waits for the next.
            if (frame <= promise.startFrame) continue;
        } else if (!IsDue(root, wait, frame, now)) {
            continue;
        }
        Resume(root);
    }

    const std::size_t callCount = calls_.size();
    for (std::size_t i = 0; i < callCount; ++i) {
        DelayedCall& c = calls_[i];
        if (!IsLive(c)) {
            c.done = true;
            continue;
        }
        if (!SecondsElapsed(frame, now, c.frame, c.startTime, c.seconds)) continue;
        c.done = true;
        auto call = std::move(c.call);  // calls_ may grow while it runs
        try {
            call();
        } catch (const std::exception& e) {
            Log::Error("Exception in a delayed call: {0}", e.what());
        }
    }
    std::erase_if(calls_, [](const DelayedCall& c) { return c.done; });
    ticking_ = false;
    CompactWhenSparse();
}

void RoutineScheduler::CompactWhenSparse() {
    if (ticking_ || ended_ < kCompactAtLeast || ended_ * 2 < roots_.size()) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        if (!roots_[i]) continue;
        roots_[i].promise().slot = static_cast<std::uint32_t>(kept);
        roots_[kept] = roots_[i];
        tasks_[kept++] = std::move(tasks_[i]);
    }
    roots_.resize(kept);
    tasks_.resize(kept);
    ended_ = 0;
}

std::size_t RoutineScheduler::RoutineCount() const {
    return static_cast<std::size_t>(std::count_if(roots_.begin(), roots_.end(), [](Routine::Handle root) {
        return root && !(root.promise().state & Promise::kStopped);
    }));
}

std::size_t RoutineScheduler::PendingCallCount() const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [this](const DelayedCall& c) { return IsLive(c); }));
}

}  // namespace simmer
