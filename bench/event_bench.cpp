// Event<int> with its listeners against the same number of plain std::function
// calls, over a sweep of listener counts.
//
// Goal: invoking an event with 10 or 100 listeners costs at most 1.5 times
// calling them as std::functions from a vector; with one listener, at most 2
// times (each call takes a snapshot of the listeners, so that they may change
// during the call: a fixed cost that one listener does not share). Both for
// listeners that are plain functions and for member functions of target
// objects; a listener bound to a target is skipped once the target is gone,
// so its baseline makes the same check by hand.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Goals.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"

namespace {

using namespace simmer;
using bench::Bound;

constexpr int kCounts[] = {1, 10, 100};

int g_sum = 0;

// A listening object, as game code has: a target with a member function.
class Counter : public Object {
public:
    void OnValue(int v) { sum += v; }
    int sum = 0;
};

void BM_EventInvoke(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Event<int> event;
    for (int i = 0; i < count; ++i) event.AddListener([](int v) { g_sum += v; });
    int arg = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(arg);
        event.Invoke(arg);
    }
    benchmark::DoNotOptimize(g_sum);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EventInvoke)->Arg(kCounts[0])->Arg(kCounts[1])->Arg(kCounts[2]);

void BM_StdFunctionCalls(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::function<void(int)>> functions;
    for (int i = 0; i < count; ++i) functions.emplace_back([](int v) { g_sum += v; });
    int arg = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(arg);
        for (const auto& f : functions) f(arg);
    }
    benchmark::DoNotOptimize(g_sum);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StdFunctionCalls)->Arg(kCounts[0])->Arg(kCounts[1])->Arg(kCounts[2]);

// Listeners bound to target objects: each call also checks that its target lives.
void BM_EventInvokeMethods(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Counter>> targets;
    Event<int> event;
    for (int i = 0; i < count; ++i) {
        targets.push_back(std::make_unique<Counter>());
        event.AddListener(targets.back().get(), &Counter::OnValue);
    }
    int arg = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(arg);
        event.Invoke(arg);
    }
    benchmark::DoNotOptimize(targets[0]->sum);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EventInvokeMethods)->Arg(kCounts[0])->Arg(kCounts[1])->Arg(kCounts[2]);

void BM_StdFunctionCheckedMethodCalls(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Counter>> targets;
    std::vector<std::function<void(int)>> functions;
    for (int i = 0; i < count; ++i) {
        targets.push_back(std::make_unique<Counter>());
        Counter* t = targets.back().get();
        // The same check by hand that a listener bound to a target makes.
        functions.emplace_back([t, life = t->Life()](int v) {
            if (life->target) t->OnValue(v);
        });
    }
    int arg = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(arg);
        for (const auto& f : functions) f(arg);
    }
    benchmark::DoNotOptimize(targets[0]->sum);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StdFunctionCheckedMethodCalls)->Arg(kCounts[0])->Arg(kCounts[1])->Arg(kCounts[2]);

}  // namespace

int main(int argc, char** argv) {
    bench::MedianReporter medians;
    if (!bench::RunBenchmarks(argc, argv, medians)) return 1;
    for (int count : kCounts) {
        const std::string n = std::to_string(count);
        const double limit = count == 1 ? 2 : 1.5;
        const std::string statement = count == 1 ? "at most 2 times" : "at most 1.5 times";
        bench::ReportRatioGoal(medians,
                               {"event invoke / std::function calls, " + n + " listeners", statement, limit,
                                Bound::AtMost, "x"},
                               "BM_EventInvoke/" + n, "BM_StdFunctionCalls/" + n);
        bench::ReportRatioGoal(medians,
                               {"event invoke / std::function calls, " + n + " member listeners", statement, limit,
                                Bound::AtMost, "x"},
                               "BM_EventInvokeMethods/" + n, "BM_StdFunctionCheckedMethodCalls/" + n);
    }
    return 0;
}
