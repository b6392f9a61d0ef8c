// Loading a scene whose objects name each other by path, over a sweep of scene
// sizes: half the objects sit in panels under one canvas (so one object has
// thousands of children), half in small groups at the root (so the scene has
// thousands of roots); every button names its own graphic and the next panel.
//
// Goal: loading, references included, is linear in the number of objects.
// Time per object at every size up to 16,000 is at most 1.5 times that at
// 1,000 (a cost that grows with the square would make it 16 times at 16,000;
// the margin leaves room for the larger scene falling out of the caches).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Goals.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentLoader.h"
#include "engine/platform/EngineTypes.h"

namespace {

using namespace simmer;
using bench::Bound;

constexpr int kSizes[] = {1000, 2000, 4000, 8000, 16000};

class ErrorSink final : public LogSink {
public:
    std::vector<std::string> errors;
    void Write(LogLevel level, std::string_view text) override {
        if (level == LogLevel::Error) errors.emplace_back(text);
    }
};
bool anyErrors = false;

// Panels of three objects under "Canvas", groups of two at the root.
std::string GeneratedScene(int count) {
    const int panels = count / 6;
    const int groups = (count - 1 - panels * 3) / 2;
    std::string text = R"({ "objects": [ { "name": "Canvas", "components": [ { "class": "Canvas" } ], "children": [)";
    for (int i = 0; i < panels; ++i) {
        const std::string panel = "Panel" + std::to_string(i);
        const std::string next = "Panel" + std::to_string((i + 1) % panels);
        if (i) text += ",";
        text += R"({ "name": ")" + panel + R"(", "components": [ { "class": "UiRect" }, { "class": "CanvasGroup" } ],
          "children": [
            { "name": "Title", "components": [ { "class": "UiRect" }, { "class": "Image" } ] },
            { "name": "NextButton", "components": [ { "class": "UiRect" }, { "class": "Image" },
              { "class": "Button", "targetGraphic": "Canvas/)" + panel + R"(/NextButton",
                "onClick": [ { "target": "Canvas/)" + next + R"(", "method": "SetActive", "argument": true } ] } ] } ] })";
    }
    text += "] }";
    for (int i = 0; i < groups; ++i) {
        const std::string group = "Group" + std::to_string(i);
        text += R"(, { "name": ")" + group + R"(", "components": [ { "class": "UiRect" },
            { "class": "Toggle", "graphic": ")" + group + R"(/Check" } ],
          "children": [ { "name": "Check", "components": [ { "class": "UiRect" }, { "class": "Image" } ] } ] })";
    }
    return text + " ] }";
}

void BM_LoadSceneWithReferences(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ErrorSink sink;
    Engine engine;
    engine.AddLogSink(&sink);
    RegisterEngineTypes();
    const std::string text = GeneratedScene(count);
    for (auto _ : state) {
        Scene scene("Bench", -1);  // never made live: only the loading is measured
        const auto start = std::chrono::steady_clock::now();
        ContentLoader::LoadSceneText(text, "bench.scene.json", scene);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!sink.errors.empty()) {
            anyErrors = true;
            std::fprintf(stderr, "the scene logged an error: %s\n", sink.errors.front().c_str());
            state.SkipWithError("the scene logged an error");
            break;
        }
    }
    engine.RemoveLogSink(&sink);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadSceneWithReferences)
    ->Arg(kSizes[0])
    ->Arg(kSizes[1])
    ->Arg(kSizes[2])
    ->Arg(kSizes[3])
    ->Arg(kSizes[4])
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::MedianReporter medians;
    if (!bench::RunBenchmarks(argc, argv, medians)) return 1;
    const auto name = [](int size) { return "BM_LoadSceneWithReferences/" + std::to_string(size) + "/manual_time"; };
    if (medians.Has(name(kSizes[0]))) {
        const double perObjectFirst = medians.Seconds(name(kSizes[0])) / kSizes[0];
        for (int size : kSizes) {
            if (size == kSizes[0] || !medians.Has(name(size))) continue;
            bench::ReportGoal({"scene load with references, time per object at " + std::to_string(size) + " / at " +
                                   std::to_string(kSizes[0]),
                               "at most 1.5 times", 1.5, Bound::AtMost, "x"},
                              medians.Seconds(name(size)) / size / perObjectFirst);
        }
    }
    return anyErrors ? 1 : 0;
}
