// What a scene switch reads of the content folder, beside its pictures: the assets the next
// scene names found as the switch begins (its file and those it leads to), then the scene
// built from its file, each file's place checked against the content folder on the way.
//
// First: in a fresh run, after the folder is indexed. Again: the same scene a second time in
// the same run, after it has been unloaded. Then one file's confinement check, once the folder
// is indexed, against resolving the file's path on the file system (what a check costs
// that must walk every link of the path), both in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Goals.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentLoader.h"
#include "game/GameTypes.h"

namespace {

using namespace simmer;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class QuietSink final : public LogSink {
public:
    void Write(LogLevel, std::string_view) override {}
};

std::vector<std::string> ShippedScenes() {
    std::vector<std::string> names;
    for (const auto& file : ContentLoader::SceneFiles()) {
        std::string name = file.filename().string();
        names.push_back(name.substr(0, name.size() - std::string(".scene.json").size()));
    }
    return names;
}

struct Run {
    QuietSink quiet;
    Engine engine;
    Run() {
        engine.AddLogSink(&quiet);
        RegisterGameTypes();
        AssetDatabase::SetContentRoot(SIMMER_CONTENT_DIR);
        ContentLoader::InstallSceneSource();
    }
    ~Run() { engine.RemoveLogSink(&quiet); }

    // Seconds to find what the scene names and build it.
    double Switch(const std::string& scene) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(ContentLoader::AssetsNamedBy(scene));
        Scene& loaded = engine.LoadSceneNow(scene);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        SceneManager::UnloadSceneAsync(loaded);
        engine.Step();
        return seconds;
    }
};

void SwitchTo(benchmark::State& state, const std::string& scene, bool again) {
    for (auto _ : state) {
        Run run;
        double seconds = run.Switch(scene);
        if (again) seconds = run.Switch(scene);
        state.SetIterationTime(seconds);
    }
}

// Every indexed file's path, as the loaders name it.
std::vector<fs::path> IndexedFiles() {
    std::vector<fs::path> files;
    for (const std::string& name : AssetDatabase::IndexedNames()) files.push_back(AssetDatabase::IndexedPath(name));
    return files;
}

void Confine(benchmark::State& state, bool resolve) {
    Run run;
    const std::vector<fs::path> files = IndexedFiles();
    for (auto _ : state) {
        for (const fs::path& file : files) {
            if (resolve) {
                std::error_code error;
                benchmark::DoNotOptimize(fs::weakly_canonical(file, error));
            } else {
                benchmark::DoNotOptimize(AssetDatabase::IsInsideContent(file));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.size()));
}

std::string CaseName(const std::string& scene, bool again) {
    return std::string(again ? "BM_SwitchAgain/" : "BM_SwitchFirst/") + scene;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> scenes;
    {
        Run probe;
        scenes = ShippedScenes();
    }
    for (const std::string& scene : scenes) {
        for (bool again : {false, true}) {
            benchmark::RegisterBenchmark(CaseName(scene, again).c_str(),
                                         [scene, again](benchmark::State& s) { SwitchTo(s, scene, again); })
                ->UseManualTime()
                ->Iterations(3)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("BM_ConfineChecked", [](benchmark::State& s) { Confine(s, false); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_ConfineResolved", [](benchmark::State& s) { Confine(s, true); })
        ->Unit(benchmark::kMicrosecond);
    bench::MedianReporter medians;
    if (!bench::RunBenchmarks(argc, argv, medians)) return 1;

    double first = 0;
    double again = 0;
    for (const std::string& scene : scenes) {
        const std::string a = CaseName(scene, false) + "/iterations:3/manual_time";
        const std::string b = CaseName(scene, true) + "/iterations:3/manual_time";
        if (medians.Has(a)) first += medians.Seconds(a) * 1e3;
        if (medians.Has(b)) again += medians.Seconds(b) * 1e3;
    }
    std::printf("\nevery shipped scene, what a switch to it reads (sum of medians, ms): first %.2f, again %.2f\n",
                first, again);
    bench::ReportRatioGoal(medians,
                           {"a content file's confinement check / resolving its path", "at most 0.1 times", 0.1,
                            bench::Bound::AtMost, "x"},
                           "BM_ConfineChecked", "BM_ConfineResolved");
    return bench::AllGoalsMet() ? 0 : 1;
}
