// Loading and unloading a content scene: the cost of one scene switch, without the fades.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Process.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentLoader.h"
#include "game/GameTypes.h"

namespace {

using simmer::bench::ErrorSink;

// A scene that logs an error line is not measured, and the program fails.
bool anyErrors = false;

// Nothing clears the sink between iterations, so one logged error ends the case. SkipWithError
// marks the case alone; anyErrors is what makes main return 1.
bool StopOnError(benchmark::State& state, const ErrorSink& sink) {
    if (sink.errors.empty()) return false;
    anyErrors = true;
    const std::string why = "the scene logged " + std::to_string(sink.errors.size()) + " error(s), the first: " +
                            sink.errors.front();
    std::fprintf(stderr, "%s\n", why.c_str());
    state.SkipWithError(why.c_str());
    return true;
}

// A step-like scene of `count` objects: groups of five with a canvas group each,
// and references between them.
std::string GeneratedScene(int count) {
    std::string objects;
    // A group and its four children make five objects: 200 gives 40 groups, numbered 0 to 39. The
    // division drops a remainder, and a count under 5 gives an empty list of objects.
    for (int i = 0; i < count / 5; ++i) {
        if (i) objects += ",";
        objects += R"({ "name": "Group)" + std::to_string(i) + R"(", "position": [10, 20],
          "components": [ { "class": "CanvasGroup", "alpha": 0.5 },
                          { "class": "SceneHandler", "faderCanvasGroup": "Group)" + std::to_string(i) + R"(",
                            "OnEnterScene": [ { "target": "Group)" + std::to_string(i) + R"(/A", "method": "SetActive", "argument": true } ] } ],
          "children": [ { "name": "A" }, { "name": "B" }, { "name": "C" }, { "name": "D", "components": [ { "class": "Camera" } ] } ] })";
    }
    return R"({ "objects": [ )" + objects + " ] }";
}

// Each iteration times a load and an unload together, one engine step for each. The sink is
// declared before the engine, so it outlives it.
void Switch(benchmark::State& state, const char* sceneName) {
    ErrorSink sink;
    simmer::Engine engine;
    engine.AddLogSink(&sink);
    simmer::RegisterGameTypes();
    simmer::AssetDatabase::SetContentRoot(SIMMER_CONTENT_DIR);
    simmer::ContentLoader::InstallSceneSource();
    const std::string generated = GeneratedScene(static_cast<int>(state.range(0)));
    // The callback holds `generated` by reference and hands over its text again at each load, so
    // the string has to live as long as loads are asked for.
    simmer::SceneManager::RegisterScene("Generated", [&generated](simmer::Scene& scene) {
        simmer::ContentLoader::LoadSceneText(generated, "generated.scene.json", scene);
    });
    engine.CreateScene("Persistent");
    for (auto _ : state) {
        auto load = simmer::SceneManager::LoadSceneAsync(sceneName);
        engine.Step();
        simmer::Scene* scene = simmer::SceneManager::GetSceneByName(sceneName);
        // The log is checked first, so a logged cause is reported rather than the plain message
        // below. Leaving by break still reaches RemoveLogSink.
        if (StopOnError(state, sink)) break;
        // The scene has to be there after that single step: the loop does not step again to wait
        // for it.
        if (!load.Succeeded() || !scene) {
            anyErrors = true;
            state.SkipWithError("the scene did not load");
            break;
        }
        auto unload = simmer::SceneManager::UnloadSceneAsync(*scene);
        engine.Step();
        benchmark::DoNotOptimize(unload.IsDone());
        if (StopOnError(state, sink)) break;
    }
    engine.RemoveLogSink(&sink);
}

void BM_SwitchStepScene(benchmark::State& state) { Switch(state, "BrothStep1"); }
void BM_SwitchGeneratedScene(benchmark::State& state) { Switch(state, "Generated"); }

}  // namespace

// Switch reads range(0) for both cases, so this one needs an argument too; 0 leaves the generated
// scene, not loaded here, without objects.
BENCHMARK(BM_SwitchStepScene)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchGeneratedScene)->Arg(200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return anyErrors ? 1 : 0;
}
