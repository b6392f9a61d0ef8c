// The first visit and a revisit of every shipped scene, as a player makes them (through the
// player's own session): from the scene the player is on, the switch is asked for as a tap
// would, with the fades as authored, drawn headless at 1080 x 1920 every frame. A visit is
// every frame from that request to the scene's first frames on screen, and its measure is
// the worst of them: the frame's whole work, drawing included, which is what a player sees
// as a hitch.
//
// Cold: the first visit in a fresh engine, from the title (from a recipe's overview for the
// title itself). Warm: a revisit in the same engine, after another scene.
// Each is measured with the build's baked pictures and, as the baseline, without them:
// every picture rasterised when its scene loads, as before the bake.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Goals.h"
#include "Process.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentLoader.h"
#include "engine/platform/PlayerSession.h"
#include "engine/render/PictureFile.h"
#include "game/GameTypes.h"
#include "game/framework/SceneController.h"

namespace {

using simmer::bench::ErrorSink;

using namespace simmer;
using Clock = std::chrono::steady_clock;

constexpr int kVisitFrames = 4;   // frames after the load counted as the visit's own
constexpr int kFrameLimit = 600;  // frames a switch may take before the case fails
constexpr double kVisitGoalMs = 8;
constexpr int kIterations = 3;  // visits per repetition, each in a fresh engine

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
        if (!controller_) return;
        // The start's own switch and fade are not the visit's.
        for (int frames = 0; !IsActive(firstScene) || controller_->IsFading(); ++frames) {
            if (frames > kFrameLimit || !session_->Frame()) {
                controller_ = nullptr;
                return;
            }
        }
    }
    ~Player() {
        session_.reset();
        engine_.RemoveLogSink(&sink_);
        PictureFile::UseBakedFolder("");
    }

    // The worst frame's seconds of the switch to `scene`, from the request to its first
    // frames; negative when it failed.
    double Visit(const std::string& scene) {
        if (!controller_) return Fail("the player did not start: " + session_->Failure());
        // Asked for here, between frames, what the request does belongs to the next frame, as
        // it would in the frame of a tap.
        const auto asked = Clock::now();
        controller_->FadeAndLoadScene(scene);
        double request = std::chrono::duration<double>(Clock::now() - asked).count();
        double worst = 0;
        int frames = 0;
        auto frame = [&] {
            if (!session_->Frame()) return false;
            worst = std::max(worst, std::exchange(request, 0) + step_);
            return true;
        };
        while (!IsActive(scene)) {
            if (++frames > kFrameLimit || !frame()) return Fail("the scene " + scene + " did not load");
        }
        for (int i = 0; i < kVisitFrames; ++i) {
            if (!frame()) return Fail("the run ended in " + scene);
        }
        // What is left of the fade is the scene's own frames too.
        while (controller_->IsFading()) {
            if (++frames > kFrameLimit || !frame()) return Fail("the fade into " + scene + " did not end");
        }
        if (!sink_.errors.empty()) return Fail("the scene logged an error: " + sink_.errors.front());
        return worst;
    }

private:
    static bool IsActive(const std::string& scene) {
        Scene* active = SceneManager::GetActiveScene();
        return active && active->Name() == scene;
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
        const std::string other = scene == "Title" ? "BrothOverview" : "Title";
        Player player(baked, other);
        double seconds = player.Visit(scene);
        if (warm && seconds >= 0) {
            seconds = player.Visit(other);
            if (seconds >= 0) seconds = player.Visit(scene);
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
        bench::ReportGoal({"worst frame of a first visit of any shipped scene (" + worstScene + ")", "at most 8 ms",
                           kVisitGoalMs, bench::Bound::AtMost, "ms"},
                          worst);
        if (worstRasterised > 0) {
            bench::ReportGoal({"first visit with baked pictures / rasterised at load (" + worstScene + ")",
                               "at most 0.25 times", 0.25, bench::Bound::AtMost, "x"},
                              worst / worstRasterised);
        }
    }
    return anyErrors ? 1 : 0;
}
