// Unloading a scene whose every component runs a routine and has a delayed
// call pending, over a sweep of scene sizes.
//
// Goal: unloading is linear in the number of objects. Time per object at
// every size up to 16,000 is at most 1.5 times that at 1,000 (a cost that
// grows with the square would make it 16 times at 16,000; the margin leaves
// room for the larger scene falling out of the caches).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "Goals.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/routines/Routine.h"

namespace {

using namespace simmer;
using bench::Bound;

constexpr int kSizes[] = {1000, 2000, 4000, 8000, 16000};
constexpr int kChildren = 3;  // each root holds three children: the scene is not flat

// Starts a routine that waits a frame at a time, and a delayed call that
// would only come after the scene is gone.
class Stirrer : public Component {
public:
    void Start() override {
        StartRoutine(Stir());
        CallLater(60, &Stirrer::Rest);
    }
    void Rest() { turns = 0; }
    Routine Stir() {
        for (;;) {
            ++turns;
            co_await NextFrame();
        }
    }
    int turns = 0;
};

Scene& BuildScene(Engine& engine, int count) {
    Scene& scene = engine.CreateScene("Bench");
    for (int made = 0; made < count;) {
        SceneObject* root = scene.CreateObject("Group");
        root->AddComponent<Stirrer>();
        ++made;
        for (int c = 0; c < kChildren && made < count; ++c, ++made)
            scene.CreateObject("Item", root)->AddComponent<Stirrer>();
    }
    return scene;
}

void BM_UnloadScene(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    engine.CreateScene("Persistent");
    for (auto _ : state) {
        Scene& scene = BuildScene(engine, count);
        engine.Step();
        engine.Step();
        if (engine.Routines().RoutineCount() != static_cast<std::size_t>(count)) {
            state.SkipWithError("the routines did not start");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        engine.UnloadSceneNow(scene);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (engine.Routines().RoutineCount() != 0 || engine.Routines().PendingCallCount() != 0) {
            state.SkipWithError("the scene's routines or delayed calls outlived it");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UnloadScene)
    ->Arg(kSizes[0])
    ->Arg(kSizes[1])
    ->Arg(kSizes[2])
    ->Arg(kSizes[3])
    ->Arg(kSizes[4])
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::MedianReporter medians;
    if (!bench::RunBenchmarks(argc, argv, medians)) return 1;
    const std::string first = "BM_UnloadScene/" + std::to_string(kSizes[0]) + "/manual_time";
    if (!medians.Has(first)) return 0;
    const double perObjectFirst = medians.Seconds(first) / kSizes[0];
    for (int size : kSizes) {
        const std::string name = "BM_UnloadScene/" + std::to_string(size) + "/manual_time";
        if (size == kSizes[0] || !medians.Has(name)) continue;
        bench::ReportGoal({"scene unload, time per object at " + std::to_string(size) + " / at " +
                               std::to_string(kSizes[0]),
                           "at most 1.5 times", 1.5, Bound::AtMost, "x"},
                          medians.Seconds(name) / size / perObjectFirst);
    }
    return 0;
}
