#include "engine/routines/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace simmer {
namespace {
// Frame times are sums of floats; a wait of 1 s over 60 frames of 1/60 s must
// still end on the 60th frame.
constexpr double kTimeTolerance = 1e-6;

bool SecondsElapsed(long frame, double now, long startFrame, double startTime, float seconds) {
    if (frame <= startFrame) return false;
    return now - startTime + kTimeTolerance >= seconds;
}

// Frame and time stay put while a pass runs, so they are read once per pass.
bool IsDueAt(const RoutineWait& wait, long frame, double now) {
    switch (wait.kind) {
        case RoutineWait::Kind::None: return true;
        case RoutineWait::Kind::Frame: return frame > wait.frame;
        case RoutineWait::Kind::Seconds: return SecondsElapsed(frame, now, wait.frame, wait.startTime, wait.seconds);
        case RoutineWait::Kind::Until: return frame > wait.frame && (!wait.predicate || wait.predicate());
        case RoutineWait::Kind::Operation: return !wait.operation || wait.operation->done;
    }
    return true;
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& task : tasks_) {
        if (task->root) task->root.destroy();
        task->root = {};
    }
}

void RoutineScheduler::SetWait(Routine::Handle h, RoutineWait wait) {
    RoutineTask* task = h.promise().task;
    if (!task) return;
    // Field by field: a frame wait carries no predicate or operation, and
    // moving empty ones around is most of the cost of a resume.
    const Engine::TimeState& time = Engine::Current().TimeData();
    RoutineWait& target = task->wait;
    target.kind = wait.kind;
    target.frame = time.frameCount;
    target.startTime = time.now;
    target.seconds = wait.seconds;
    if (wait.predicate || target.predicate) target.predicate = std::move(wait.predicate);
    if (wait.operation || target.operation) target.operation = std::move(wait.operation);
    task->leaf = h;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto task = std::make_shared<RoutineTask>();
    task->root = routine.Release();
    task->leaf = task->root;
    task->owner = owner;
    if (owner) owner->everScheduled_ = true;
    task->root.promise().task = task.get();
    tasks_.push_back(task);
    Resume(*task, task->root);
    return RoutineHandle(task);
}

void RoutineScheduler::Resume(RoutineTask& task, Routine::Handle h) {
    task.running = true;
    task.wait.kind = RoutineWait::Kind::None;
    if (task.wait.predicate) task.wait.predicate = nullptr;
    if (task.wait.operation) task.wait.operation.reset();
    h.resume();
    task.running = false;
    if (task.finished || task.failed || task.stopped) Retire(task);
}

void RoutineScheduler::Retire(RoutineTask& task) {
    task.stopped = true;
    if (!task.root) return;
    auto root = std::exchange(task.root, {});
    task.leaf = {};
    root.destroy();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto task = handle.task_.lock();
    if (!task) return;
    task->stopped = true;
    if (!task->running) Retire(*task);
}

void RoutineScheduler::StopAll(Component* owner) {
    // Most components never start a routine; spare them the scan (unloading a scene calls this for each).
    if (owner && !owner->everScheduled_) return;
    // Index loop: destroying a frame may start or stop other routines.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.owner != owner || !task.root) continue;
        task.stopped = true;
        if (!task.running) Retire(task);
    }
    if (!ticking_) Compact();
}

void RoutineScheduler::CallLater(Component* owner, float seconds, std::function<void()> call) {
    owner->everScheduled_ = true;
    calls_.push_back({owner, owner->Life(), Time::FrameCount(), Time::Now(), seconds, std::move(call)});
}

void RoutineScheduler::CancelCalls(Component* owner) {
    if (owner && !owner->everScheduled_) return;
    for (auto& c : calls_) {
        if (c.owner == owner) c.cancelled = true;
    }
    if (!ticking_) std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
}

void RoutineScheduler::Forget(Component* owner) {
    StopAll(owner);
    CancelCalls(owner);
}

bool RoutineScheduler::IsDue(const RoutineWait& wait) const {
    return IsDueAt(wait, Time::FrameCount(), Time::Now());
}

void RoutineScheduler::Tick() {
    ticking_ = true;
    // Routines started during this pass already ran up to their first wait.
    const Engine::TimeState& time = Engine::Current().TimeData();
    const long frame = time.frameCount;
    const double now = time.now;
    const std::size_t taskCount = tasks_.size();
    // Ended tasks seen on the way; a task stopped behind the cursor is swept next pass.
    std::size_t ended = 0;
    for (std::size_t i = 0; i < taskCount; ++i) {
        RoutineTask& task = *tasks_[i];
        if (!task.root) {
            ++ended;
            continue;
        }
        if (task.stopped || task.running) continue;
        bool due = false;
        try {
            due = IsDueAt(task.wait, frame, now);
        } catch (const std::exception& e) {
            // A wait condition that throws ends its routine, like a throw inside the routine.
            Log::Error("Exception in a routine's wait condition: {0}", e.what());
            Retire(task);
            ++ended;
            continue;
        }
        if (!due) continue;
        Resume(task, task.leaf);
        if (!task.root) ++ended;
    }

    const std::size_t callCount = calls_.size();
    for (std::size_t i = 0; i < callCount; ++i) {
        DelayedCall& c = calls_[i];
        if (c.cancelled || !SecondsElapsed(frame, now, c.frame, c.startTime, c.seconds)) continue;
        c.cancelled = true;
        if (!c.ownerLife->target) continue;
        auto call = std::move(c.call);  // calls_ may grow while it runs
        try {
            call();
        } catch (const std::exception& e) {
            Log::Error("Exception in a delayed call: {0}", e.what());
        }
    }
    std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
    ticking_ = false;
    for (std::size_t i = taskCount; i < tasks_.size() && ended == 0; ++i) {
        if (!tasks_[i]->root) ++ended;
    }
    if (ended > 0) Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(tasks_, [](const std::shared_ptr<RoutineTask>& t) { return !t->root; });
}

std::size_t RoutineScheduler::RoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->root && !t->stopped; }));
}

}  // namespace simmer
