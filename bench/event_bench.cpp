// Event<int> with ten listeners against ten std::function calls.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/events/Event.h"

namespace {

using namespace simmer;

constexpr int kListeners = 10;

int g_sum = 0;

// A listening object, as game code has: a target with a member function.
class Counter : public Object {
public:
    void OnValue(int v) { sum += v; }
    int sum = 0;
};

void BM_EventInvoke(benchmark::State& state) {
    Event<int> event;
    for (int i = 0; i < kListeners; ++i) event.AddListener([](int v) { g_sum += v; });
    int arg = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(arg);
        event.Invoke(arg);
    }
    benchmark::DoNotOptimize(g_sum);
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_EventInvoke);

void BM_StdFunctionCalls(benchmark::State& state) {
    std::vector<std::function<void(int)>> functions;
    for (int i = 0; i < kListeners; ++i) functions.emplace_back([](int v) { g_sum += v; });
    int arg = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(arg);
        for (const auto& f : functions) f(arg);
    }
    benchmark::DoNotOptimize(g_sum);
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_StdFunctionCalls);

// Listeners bound to target objects: each call also checks that its target lives.
void BM_EventInvokeMethods(benchmark::State& state) {
    std::vector<std::unique_ptr<Counter>> targets;
    Event<int> event;
    for (int i = 0; i < kListeners; ++i) {
        targets.push_back(std::make_unique<Counter>());
        event.AddListener(targets.back().get(), &Counter::OnValue);
    }
    int arg = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(arg);
        event.Invoke(arg);
    }
    benchmark::DoNotOptimize(targets[0]->sum);
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_EventInvokeMethods);

void BM_StdFunctionMethodCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Counter>> targets;
    std::vector<std::function<void(int)>> functions;
    for (int i = 0; i < kListeners; ++i) {
        targets.push_back(std::make_unique<Counter>());
        Counter* t = targets.back().get();
        functions.emplace_back([t](int v) { t->OnValue(v); });
    }
    int arg = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(arg);
        for (const auto& f : functions) f(arg);
    }
    benchmark::DoNotOptimize(targets[0]->sum);
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_StdFunctionMethodCalls);

}  // namespace

BENCHMARK_MAIN();
