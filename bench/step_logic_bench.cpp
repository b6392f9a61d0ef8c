// The game logic of real step frames, drawing left out: each shipped step
// script is played as the headless player plays it (persistent scene, input
// and pointer routing, physics, the scripted phone), with Engine::Step timed
// frame by frame and nothing drawn. Five plays per script; the medians of
// their statistics are reported.
//
// Goals, per script: the median frame's logic at most 1 ms, and the 95th
// percentile at most 2 ms. A frame at 60 per second has 16.7 ms; drawing is
// allowed 8 ms of them, and a phone runs this code some 3 to 5 times slower
// than this machine, so 1 ms here keeps logic to a few milliseconds there,
// with room left for the drawing and the system. The slower frames are
// those that switch scenes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Goals.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentLoader.h"
#include "engine/input/Input.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/platform/VirtualPhone.h"
#include "game/GameTypes.h"
#include "game/framework/SceneController.h"
#include "game/framework/SceneData.h"

namespace {

using namespace simmer;
using bench::Bound;

struct Play {
    const char* script;
    const char* scene;  // started straight into this scene, as `--scene` does; null: from the title
};
const Play kPlays[] = {
    {"recipe_good", nullptr},  // the title, the overview and the broth's three steps
    {"chop_and_mince", "ChopAndMince"},
    {"kitchen_step", "KitchenStep"},
    {"pan_step", "PanStep"},
};
constexpr int kRepetitions = 5;
constexpr long kFrameLimit = 60 * 600;

class ErrorSink final : public LogSink {
public:
    std::vector<std::string> errors;
    void Write(LogLevel level, std::string_view text) override {
        if (level == LogLevel::Error) errors.emplace_back(text);
    }
};

SceneController* FindController() {
    for (std::size_t i = 0; i < SceneManager::SceneCount(); ++i) {
        Scene* scene = SceneManager::GetSceneAt(i);
        for (std::size_t r = 0; r < scene->RootCount(); ++r) {
            if (auto* found = scene->GetRoot(r)->GetComponentInChildren<SceneController>(true)) return found;
        }
    }
    return nullptr;
}

double Percentile(std::vector<double> samples, double share) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(index, samples.size() - 1)];
}

struct Timing {
    double median = 0;  // seconds per frame
    double p95 = 0;
    double slowest = 0;
    long frames = 0;
};

// One play of the script; false (and why) when it did not run to its end.
bool PlayOnce(const Play& play, Timing& timing, std::string& why) {
    ErrorSink sink;
    Engine engine;
    engine.AddLogSink(&sink);
    InstallEngineSystems(engine);
    Screen::SetSize(1080, 1920);
    RegisterGameTypes();
    AssetDatabase::SetContentRoot(SIMMER_CONTENT_DIR);
    ContentLoader::InstallSceneSource();
    VirtualPhone phone;
    const std::string file = std::string(SIMMER_CONTENT_DIR) + "/scripts/" + play.script + ".script";
    // Screenshots are drawing: left out, like every other frame's picture.
    auto script = ScriptRunner::Load(
        file, phone, [](const std::string&, std::string&) { return true; }, why);
    if (!script) return false;
    engine.AddLogSink(script.get());
    engine.LoadSceneNow("Persistent");
    if (play.scene) {
        SceneController* controller = FindController();
        if (!controller) {
            why = "the persistent scene has no scene controller";
            return false;
        }
        auto* start = Assets::Create<SceneData>("StartScene");
        start->SceneName = play.scene;
        controller->sceneDataToLoad = start;
    }
    std::vector<double> frames;
    frames.reserve(4096);
    while (engine.FrameCount() < kFrameLimit) {
        script->BeforeFrame();
        if (script->Done()) break;
        phone.Update(1.0f / 60.0f);
        const auto start = std::chrono::steady_clock::now();
        engine.Step();
        frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        script->AfterFrame();
    }
    engine.RemoveLogSink(script.get());
    engine.RemoveLogSink(&sink);
    if (script->Failed()) {
        why = script->Failure();
        return false;
    }
    if (!script->Done()) {
        why = "the script did not end within the frame limit";
        return false;
    }
    timing.median = bench::Median(frames);
    timing.p95 = Percentile(frames, 0.95);
    timing.slowest = Percentile(frames, 1);
    timing.frames = static_cast<long>(frames.size());
    return true;
}

}  // namespace

int main() {
    bool failed = false;
    for (const Play& play : kPlays) {
        std::vector<double> medians, p95s, slowest;
        long frames = 0;
        for (int r = 0; r < kRepetitions; ++r) {
            Timing timing;
            std::string why;
            if (!PlayOnce(play, timing, why)) {
                std::fprintf(stderr, "%s: %s\n", play.script, why.c_str());
                failed = true;
                break;
            }
            medians.push_back(timing.median);
            p95s.push_back(timing.p95);
            slowest.push_back(timing.slowest);
            frames = timing.frames;
        }
        if (medians.size() != static_cast<std::size_t>(kRepetitions)) continue;
        std::printf("%s: %ld frames, median %.1f us, 95th percentile %.1f us, slowest %.1f us per frame\n",
                    play.script, frames, bench::Median(medians) * 1e6, bench::Median(p95s) * 1e6,
                    bench::Median(slowest) * 1e6);
        const std::string name = std::string("logic per frame of ") + play.script;
        bench::ReportGoal({name + ", median frame", "at most 1 ms", 1, Bound::AtMost, "ms"},
                          bench::Median(medians) * 1e3);
        bench::ReportGoal({name + ", 95th percentile", "at most 2 ms", 2, Bound::AtMost, "ms"},
                          bench::Median(p95s) * 1e3);
    }
    return failed ? 1 : 0;
}
