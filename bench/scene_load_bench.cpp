// The first visit and a revisit of every shipped scene, as the player makes them (through its
// own session): the persistent scene switches to it, drawn headless at 1080 x 1920. A visit's cost is what its
// first frames take beyond drawing what they show: each of them is drawn a second time at
// once, and that second drawing, which finds every texture and text made, is taken off.
// What is left is loading the scene and its assets, reading pictures, making textures and
// texts, and the frames' own logic.
//
// Cold: the first visit in a fresh engine, after the player's start; its baked pictures are
// read as the switch to it begins, before the frame that loads it. Warm: a revisit in the
// same engine, after another scene.
// Each is measured with the build's baked pictures and, as the baseline, without them:
// every picture rasterised when its scene loads, as before the bake.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Goals.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentLoader.h"
#include "engine/platform/PlayerSession.h"
#include "engine/render/PictureFile.h"
#include "engine/render/Renderer2D.h"
#include "game/GameTypes.h"
#include "game/framework/SceneController.h"

namespace {

using namespace simmer;
using Clock = std::chrono::steady_clock;

constexpr int kVisitFrames = 4;  // frames counted as the visit's own
constexpr int kFrameLimit = 30;  // frames a switch may take before the case fails
constexpr double kVisitGoalMs = 5;
constexpr int kIterations = 3;  // visits per repetition, each in a fresh engine

class ErrorSink final : public LogSink {
public:
    std::vector<std::string> errors;
    void Write(LogLevel level, std::string_view text) override {
        if (level == LogLevel::Error) errors.emplace_back(text);
    }
};
bool anyErrors = false;

std::vector<std::string> ShippedScenes() {
    std::vector<std::string> names;
    for (const auto& file : ContentLoader::SceneFiles()) {
        std::string name = file.filename().string();
        name = name.substr(0, name.size() - std::string(".scene.json").size());
        if (name != "Persistent") names.push_back(name);
    }
    return names;
}

// A run of the player's start, headless: the persistent scene, which switches to a scene.
class Player {
public:
    Player(bool baked, const std::string& firstScene) {
        engine_.AddLogSink(&sink_);
        RegisterGameTypes();
        PlayerSession::Settings settings;
        settings.content = SIMMER_CONTENT_DIR;
        if (baked) settings.rasters = SIMMER_RASTER_DIR;
        settings.scene = firstScene;
        settings.startScene = &SceneController::StartWith;
        settings.drawing = PlayerSession::Drawing::EveryFrame;
        settings.timed = [this](PlayerSession::Phase phase, double seconds) {
            if (phase == PlayerSession::Phase::StepGame) step_ = seconds;
        };
        session_ = std::make_unique<PlayerSession>(engine_, std::move(settings));
        if (session_->Start() != 0) return;
        for (std::size_t r = 0; r < SceneManager::GetSceneAt(0)->RootCount() && !controller_; ++r)
            controller_ = SceneManager::GetSceneAt(0)->GetRoot(r)->GetComponentInChildren<SceneController>(true);
        if (controller_) controller_->fadeDuration = 0;
    }
    ~Player() {
        session_.reset();
        engine_.RemoveLogSink(&sink_);
        PictureFile::UseBakedFolder("");
    }

    // Seconds the visit of `scene` added to its first frames; negative when it failed. The
    // first visit is of the scene the player started with.
    double Visit(const std::string& scene, bool first) {
        if (!controller_) return Fail("the player did not start: " + session_->Failure());
        if (!first) controller_->FadeAndLoadScene(scene);
        int frames = 0;
        while (!IsActive(scene)) {
            if (++frames > kFrameLimit || !session_->Frame()) return Fail("the scene " + scene + " did not load");
        }
        // The frame that loaded it is the visit's first: it made the scene and drew it.
        double visit = 0;
        for (int i = 0; i < kVisitFrames; ++i) {
            if (i > 0 && !session_->Frame()) return Fail("the run ended in " + scene);
            const double step = step_;
            visit += step - Timed([this] { session_->Renderer()->DrawFrame(); });
        }

        if (!sink_.errors.empty()) return Fail("the scene logged an error: " + sink_.errors.front());
        return std::max(visit, 0.0);
    }

private:
    static bool IsActive(const std::string& scene) {
        Scene* active = SceneManager::GetActiveScene();
        return active && active->Name() == scene;
    }
    template <class Work>
    static double Timed(Work&& work) {
        const auto start = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    double Fail(const std::string& why) {
        anyErrors = true;
        std::fprintf(stderr, "%s\n", why.c_str());
        return -1;
    }

    ErrorSink sink_;
    Engine engine_;
    std::unique_ptr<PlayerSession> session_;
    SceneController* controller_ = nullptr;
    double step_ = 0;  // the last frame's step, drawing included
};

void Visit(benchmark::State& state, std::string scene, bool baked, bool warm) {
    for (auto _ : state) {
        Player player(baked, scene);
        double seconds = player.Visit(scene, true);
        if (warm && seconds >= 0) {
            seconds = player.Visit(scene == "Title" ? "BrothOverview" : "Title", false);
            if (seconds >= 0) seconds = player.Visit(scene, false);
        }
        if (seconds < 0) {
            state.SkipWithError("the visit failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

std::string CaseName(const std::string& scene, bool baked, bool warm) {
    return std::string(warm ? "BM_Revisit" : "BM_FirstVisit") + (baked ? "Baked/" : "Rasterised/") + scene;
}

// How the benchmark library names a case's runs.
std::string RunName(const std::string& scene, bool baked, bool warm) {
    return CaseName(scene, baked, warm) + "/iterations:" + std::to_string(kIterations) + "/manual_time";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> scenes;
    {
        Engine probe;
        RegisterGameTypes();
        AssetDatabase::SetContentRoot(SIMMER_CONTENT_DIR);
        scenes = ShippedScenes();
    }
    for (const std::string& scene : scenes) {
        for (bool baked : {true, false}) {
            for (bool warm : {false, true}) {
                benchmark::RegisterBenchmark(
                    CaseName(scene, baked, warm).c_str(),
                    [scene, baked, warm](benchmark::State& s) { Visit(s, scene, baked, warm); })
                    ->UseManualTime()
                    ->Iterations(kIterations)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    bench::MedianReporter medians;
    if (!bench::RunBenchmarks(argc, argv, medians)) return 1;

    std::printf("\n%-16s %12s %12s %12s %12s\n", "scene (ms)", "cold baked", "warm baked", "cold raster",
                "warm raster");
    double worst = -1;
    std::string worstScene;
    double worstRasterised = 0;
    for (const std::string& scene : scenes) {
        auto ms = [&](bool baked, bool warm) {
            const std::string name = RunName(scene, baked, warm);
            return medians.Has(name) ? medians.Seconds(name) * 1000 : -1;
        };
        std::printf("%-16s %12.2f %12.2f %12.2f %12.2f\n", scene.c_str(), ms(true, false), ms(true, true),
                    ms(false, false), ms(false, true));
        if (ms(true, false) > worst) {
            worst = ms(true, false);
            worstScene = scene;
            worstRasterised = ms(false, false);
        }
    }
    if (worst >= 0) {
        bench::ReportGoal({"first visit of any shipped scene (worst: " + worstScene + ")", "at most 5 ms", kVisitGoalMs,
                           bench::Bound::AtMost, "ms"},
                          worst);
        if (worstRasterised > 0) {
            bench::ReportGoal({"first visit with baked pictures / rasterised at load (" + worstScene + ")",
                               "at most 0.25 times", 0.25, bench::Bound::AtMost, "x"},
                              worst / worstRasterised);
        }
    }
    return anyErrors ? 1 : 0;
}
