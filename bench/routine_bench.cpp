// Routines resumed every frame against a plain virtual call per object, and
// a count of heap allocations per frame once the routines are running.
#include <benchmark/benchmark.h>

#include <atomic>
#include <coroutine>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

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

constexpr int kObjects = 1000;
constexpr int kWarmupFrames = 16;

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

std::vector<Pulse*> BuildPulses(Engine& engine, bool startRoutines) {
    Scene& s = engine.CreateScene("Bench");
    std::vector<Pulse*> pulses;
    for (int i = 0; i < kObjects; ++i) pulses.push_back(s.CreateObject("x")->AddComponent<Pulse>());
    engine.Step();
    if (startRoutines) {
        for (Pulse* p : pulses) p->StartRoutine(p->Loop());
    }
    for (int i = 0; i < kWarmupFrames; ++i) engine.Step();
    return pulses;
}

void ReportAllocations(benchmark::State& state, long before) {
    const long allocations = g_allocations.load(std::memory_order_relaxed) - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// The whole frame with 1,000 routines waiting on NextFrame.
void BM_StepWithRoutines(benchmark::State& state) {
    Engine engine;
    const long beforeSetup = g_allocations.load(std::memory_order_relaxed);
    auto pulses = BuildPulses(engine, true);
    // Starting them does allocate (frames, tasks, scene objects): the counter is live.
    state.counters["setup_allocs_per_object"] = benchmark::Counter(
        static_cast<double>(g_allocations.load(std::memory_order_relaxed) - beforeSetup) / kObjects);
    if (engine.Routines().RoutineCount() != kObjects) state.SkipWithError("routines did not start");
    const float valueBefore = pulses[0]->value;
    const long before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) engine.Step();
    ReportAllocations(state, before);
    if (pulses[0]->value == valueBefore) state.SkipWithError("routines were not resumed");
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_StepWithRoutines);

// The same frame with no routines: the fixed cost to subtract.
void BM_StepNoRoutines(benchmark::State& state) {
    Engine engine;
    BuildPulses(engine, false);
    const long before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) engine.Step();
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_StepNoRoutines);

// The resume pass alone: only the frame counter moves, so every NextFrame is due.
void BM_SchedulerTickOnly(benchmark::State& state) {
    Engine engine;
    auto pulses = BuildPulses(engine, true);
    const float valueBefore = pulses[0]->value;
    const long before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        ++engine.TimeData().frameCount;
        engine.Routines().Tick();
    }
    ReportAllocations(state, before);
    if (pulses[0]->value == valueBefore) state.SkipWithError("routines were not resumed");
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SchedulerTickOnly);

// The same work as an Update per component, through the frame loop.
void BM_StepWithUpdates(benchmark::State& state) {
    Engine engine;
    Scene& s = engine.CreateScene("Bench");
    for (int i = 0; i < kObjects; ++i) s.CreateObject("x")->AddComponent<PulseUpdate>();
    for (int i = 0; i < kWarmupFrames; ++i) engine.Step();
    const long before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) engine.Step();
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_StepWithUpdates);

// A plain virtual call per object doing the same arithmetic. Two overriders,
// so the compiler cannot turn the call into a direct one.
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
    std::vector<std::unique_ptr<Base>> owned;
    std::vector<Base*> items;
    for (int i = 0; i < kObjects; ++i) {
        owned.push_back(std::make_unique<BarePulse>());
        items.push_back(owned.back().get());
    }
    owned.push_back(std::make_unique<BareIdle>());  // not called; it only has to exist
    for (auto _ : state) {
        for (Base* b : items) b->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_VirtualCallPerObject);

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
    std::vector<std::unique_ptr<BarePulse>> owned;
    std::vector<std::coroutine_handle<>> handles;
    for (int i = 0; i < kObjects; ++i) {
        owned.push_back(std::make_unique<BarePulse>());
        handles.push_back(BareLoop(owned.back().get()).handle);
    }
    for (auto _ : state) {
        for (auto h : handles) h.resume();
        benchmark::ClobberMemory();
    }
    for (auto h : handles) h.destroy();
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_BareCoroutineResume);

}  // namespace

BENCHMARK_MAIN();
