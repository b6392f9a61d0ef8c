// One frame of per-frame Update dispatch against a bare loop of virtual calls.
//
// Goal: the frame loop's Update pass costs at most 1.5 times a bare loop of
// virtual calls over the same four interleaved kinds, at 1,000, 10,000 and
// 100,000 updating components.
//
// The baseline is honest in the bare loop's favour: its objects are plain
// 16-byte objects, each its own heap allocation made one after another in the
// interleaved order (so they sit next to each other in memory, which is the
// best a plain allocation can do), visited in that order with nothing else in
// the loop. The engine's run is the whole Engine::Step, with half the objects
// also carrying a component that has no per-frame call.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Goals.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace {

using namespace simmer;
using bench::Bound;

constexpr int kSizes[] = {1000, 10000, 100000};
constexpr int kPassiveEvery = 2;  // every other object also carries a component with no per-frame call

// Four kinds with a little arithmetic each, so the loop cannot be folded away.
class Spin : public Component {
public:
    void Update() override { value = value * 0.999f + 1.0f; }
    float value = 0;
};
class Drift : public Component {
public:
    void Update() override { value = value * 0.998f + 2.0f; }
    float value = 0;
};
class Bob : public Component {
public:
    void Update() override { value = value * 0.997f + 3.0f; }
    float value = 0;
};
class Tick : public Component {
public:
    void Update() override { count = count * 1664525u + 1013904223u; }
    unsigned count = 0;
};
// No per-frame calls: the frame loop must not visit it.
class Label : public Component {
public:
    int text = 0;
};

void AddUpdater(SceneObject* o, int i) {
    switch (i % 4) {
        case 0: o->AddComponent<Spin>(); break;
        case 1: o->AddComponent<Drift>(); break;
        case 2: o->AddComponent<Bob>(); break;
        default: o->AddComponent<Tick>(); break;
    }
}

// `count` updating components plus half as many without Update, all started.
void BuildScene(Engine& engine, int count, bool withUpdaters) {
    Scene& s = engine.CreateScene("Bench");
    for (int i = 0; i < count; ++i) {
        SceneObject* o = s.CreateObject("x");
        if (withUpdaters) AddUpdater(o, i);
        if (i % kPassiveEvery == 0) o->AddComponent<Label>();
    }
    engine.Step();  // Start calls, then the components join the frame lists
}

// The whole frame, as the game runs it.
void BM_EngineStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    BuildScene(engine, count, true);
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EngineStep)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2]);

// The same frame with nothing to update: what Step costs besides the Update pass.
void BM_EngineStepNoUpdaters(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    BuildScene(engine, count, false);
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EngineStepNoUpdaters)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2]);

// The baseline: plain objects of four classes, made in the same order.
struct Base {
    virtual ~Base() = default;
    virtual void Update() = 0;
};
struct BareSpin : Base {
    void Update() override { value = value * 0.999f + 1.0f; }
    float value = 0;
};
struct BareDrift : Base {
    void Update() override { value = value * 0.998f + 2.0f; }
    float value = 0;
};
struct BareBob : Base {
    void Update() override { value = value * 0.997f + 3.0f; }
    float value = 0;
};
struct BareTick : Base {
    void Update() override { count = count * 1664525u + 1013904223u; }
    unsigned count = 0;
};

void BM_BareVirtualLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Base>> owned;
    std::vector<Base*> items;
    for (int i = 0; i < count; ++i) {
        switch (i % 4) {
            case 0: owned.push_back(std::make_unique<BareSpin>()); break;
            case 1: owned.push_back(std::make_unique<BareDrift>()); break;
            case 2: owned.push_back(std::make_unique<BareBob>()); break;
            default: owned.push_back(std::make_unique<BareTick>()); break;
        }
        items.push_back(owned.back().get());
    }
    for (auto _ : state) {
        for (Base* b : items) b->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BareVirtualLoop)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2]);

// Bare loop over the engine's own components, in the order the engine visits
// them (grouped by kind): same memory, same calls, none of the frame's bookkeeping.
void BM_BareLoopOverEngineComponents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    BuildScene(engine, count, true);
    std::vector<Component*> byKind[4];
    Scene& s = *engine.Scenes().scenes.back();
    for (std::size_t r = 0; r < s.RootCount(); ++r) {
        SceneObject* o = s.GetRoot(r);
        Component* c = o->GetComponentAt(0);
        byKind[r % 4].push_back(c);
    }
    std::vector<Component*> items;
    for (auto& k : byKind) items.insert(items.end(), k.begin(), k.end());
    for (auto _ : state) {
        for (Component* c : items) c->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BareLoopOverEngineComponents)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2]);

}  // namespace

int main(int argc, char** argv) {
    bench::MedianReporter medians;
    if (!bench::RunBenchmarks(argc, argv, medians)) return 1;
    for (int size : kSizes) {
        const std::string n = std::to_string(size);
        bench::ReportRatioGoal(
            medians, {"Update dispatch / bare virtual loop, " + n + " components", "at most 1.5 times", 1.5, Bound::AtMost, "x"},
            "BM_EngineStep/" + n, "BM_BareVirtualLoop/" + n);
    }
    return 0;
}
