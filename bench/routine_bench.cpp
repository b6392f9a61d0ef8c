// Routines resumed every frame against a plain virtual call per object, and
// a count of heap allocations per frame once the routines are running.
//
// Goals: resuming a routine that waits a frame costs at most twice a virtual
// call (a bare coroutine resume is the floor, about 1.3-1.8 times here), at
// 1,000, 10,000 and 100,000 routines; a frame with routines running allocates nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <coroutine>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "Goals.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/routines/Routine.h"

// Every allocation in this program goes through here, so a frame that
// allocates shows up in the counter.
namespace {
std::atomic<long> g_allocations{0};

void* CountedAlloc(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* CountedAlignedAlloc(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return CountedAlignedAlloc(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return CountedAlignedAlloc(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using namespace simmer;
using bench::Bound;
using bench::Goal;

constexpr int kWarmupFrames = 16;
// Routines per frame for the sweep; 1,000 is about what a busy step scene runs.
constexpr int kSizes[] = {1000, 10000, 100000};
constexpr int kFrameObjects = 1000;

// A component whose only per-frame work is a routine doing a little arithmetic.
class Pulse : public Component {
public:
    Routine Loop() {
        for (;;) {
            value = value * 0.999f + 1.0f;
            co_await NextFrame();
        }
    }
    float value = 0;
};

// The same arithmetic as a per-frame Update, for reference.
class PulseUpdate : public Component {
public:
    void Update() override { value = value * 0.999f + 1.0f; }
    float value = 0;
};

std::vector<Pulse*> BuildPulses(Engine& engine, int count, bool startRoutines) {
    Scene& s = engine.CreateScene("Bench");
    std::vector<Pulse*> pulses;
    for (int i = 0; i < count; ++i) pulses.push_back(s.CreateObject("x")->AddComponent<Pulse>());
    engine.Step();
    if (startRoutines) {
        for (Pulse* p : pulses) p->StartRoutine(p->Loop());
    }
    for (int i = 0; i < kWarmupFrames; ++i) engine.Step();
    return pulses;
}

// The most heap allocations per frame of any case once the routines run; the goal wants none.
double g_worstAllocationsPerFrame = -1;

void ReportAllocations(benchmark::State& state, long before) {
    const long allocations = g_allocations.load(std::memory_order_relaxed) - before;
    const double perFrame = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(perFrame);
    g_worstAllocationsPerFrame = std::max(g_worstAllocationsPerFrame, perFrame);
}

// The whole frame with 1,000 routines waiting on NextFrame.
void BM_StepWithRoutines(benchmark::State& state) {
    Engine engine;
    const long beforeSetup = g_allocations.load(std::memory_order_relaxed);
    auto pulses = BuildPulses(engine, kFrameObjects, true);
    // Starting them does allocate (frames, tasks, scene objects): the counter is live.
    state.counters["setup_allocs_per_object"] = benchmark::Counter(
        static_cast<double>(g_allocations.load(std::memory_order_relaxed) - beforeSetup) / kFrameObjects);
    if (engine.Routines().RoutineCount() != kFrameObjects) state.SkipWithError("routines did not start");
    const float valueBefore = pulses[0]->value;
    const long before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) engine.Step();
    ReportAllocations(state, before);
    if (pulses[0]->value == valueBefore) state.SkipWithError("routines were not resumed");
    state.SetItemsProcessed(state.iterations() * kFrameObjects);
}
BENCHMARK(BM_StepWithRoutines);

// The same frame with no routines: the fixed cost to subtract.
void BM_StepNoRoutines(benchmark::State& state) {
    Engine engine;
    BuildPulses(engine, kFrameObjects, false);
    const long before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) engine.Step();
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * kFrameObjects);
}
BENCHMARK(BM_StepNoRoutines);

// The resume pass alone: only the frame counter moves, so every NextFrame is due.
void BM_SchedulerTickOnly(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    auto pulses = BuildPulses(engine, count, true);
    const float valueBefore = pulses[0]->value;
    const long before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        ++engine.TimeData().frameCount;
        engine.Routines().Tick();
    }
    ReportAllocations(state, before);
    if (pulses[0]->value == valueBefore || pulses[count - 1]->value == valueBefore)
        state.SkipWithError("routines were not resumed");
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SchedulerTickOnly)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2]);

// The same work as an Update per component, through the frame loop.
void BM_StepWithUpdates(benchmark::State& state) {
    Engine engine;
    Scene& s = engine.CreateScene("Bench");
    for (int i = 0; i < kFrameObjects; ++i) s.CreateObject("x")->AddComponent<PulseUpdate>();
    for (int i = 0; i < kWarmupFrames; ++i) engine.Step();
    const long before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) engine.Step();
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * kFrameObjects);
}
BENCHMARK(BM_StepWithUpdates);

// The baseline: a plain virtual call per object doing the same arithmetic,
// each object its own heap allocation made in a row (as plain objects would
// be). Two overriders, so the compiler cannot turn the call into a direct one.
struct Base {
    virtual ~Base() = default;
    virtual void Update() = 0;
};
struct BarePulse : Base {
    void Update() override { value = value * 0.999f + 1.0f; }
    float value = 0;
};
struct BareIdle : Base {
    void Update() override {}
};

void BM_VirtualCallPerObject(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Base>> owned;
    std::vector<Base*> items;
    for (int i = 0; i < count; ++i) {
        owned.push_back(std::make_unique<BarePulse>());
        items.push_back(owned.back().get());
    }
    owned.push_back(std::make_unique<BareIdle>());  // not called; it only has to exist
    for (auto _ : state) {
        for (Base* b : items) b->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_VirtualCallPerObject)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2]);

// The language floor: a bare coroutine resumed from a plain list, with no
// scheduler, no wait and no bookkeeping at all.
struct BareCoroutine {
    struct promise_type {
        BareCoroutine get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept {}
    };
    std::coroutine_handle<promise_type> handle;
};

BareCoroutine BareLoop(BarePulse* target) {
    for (;;) {
        target->value = target->value * 0.999f + 1.0f;
        co_await std::suspend_always{};
    }
}

void BM_BareCoroutineResume(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<BarePulse>> owned;
    std::vector<std::coroutine_handle<>> handles;
    for (int i = 0; i < count; ++i) {
        owned.push_back(std::make_unique<BarePulse>());
        handles.push_back(BareLoop(owned.back().get()).handle);
    }
    for (auto _ : state) {
        for (auto h : handles) h.resume();
        benchmark::ClobberMemory();
    }
    for (auto h : handles) h.destroy();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BareCoroutineResume)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2]);

}  // namespace

int main(int argc, char** argv) {
    bench::MedianReporter medians;
    if (!bench::RunBenchmarks(argc, argv, medians)) return 1;
    for (int size : kSizes) {
        const std::string n = std::to_string(size);
        bench::ReportRatioGoal(medians,
                               {"routine resume / virtual call, " + n + " routines", "at most 2 times", 2,
                                Bound::AtMost, "x"},
                               "BM_SchedulerTickOnly/" + n, "BM_VirtualCallPerObject/" + n);
        // Not a goal: what the language itself costs over a virtual call.
        const std::string bare = "BM_BareCoroutineResume/" + n, call = "BM_VirtualCallPerObject/" + n;
        if (medians.Has(bare) && medians.Has(call))
            std::printf("floor\tbare coroutine resume / virtual call, %s\t%.3g\tx\n", n.c_str(),
                        medians.Seconds(bare) / medians.Seconds(call));
    }
    if (g_worstAllocationsPerFrame >= 0)
        bench::ReportGoal({"heap allocations per frame with routines running", "none", 0, Bound::AtMost, "allocs"},
                          g_worstAllocationsPerFrame);
    return 0;
}
