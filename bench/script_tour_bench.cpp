// The whole game played headless with its screenshots: every shipped script in turn, each in
// a fresh engine and session of one process (its start included), as the end-to-end tests
// play them, every screenshot written. The game time the scripts cover (their frames over 60)
// over the wall time they take.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Goals.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlayerSession.h"
#include "engine/render/PictureFile.h"
#include "game/GameTypes.h"
#include "game/framework/SceneController.h"

namespace {

using namespace simmer;
namespace fs = std::filesystem;

constexpr double kFramesPerSecond = 60;
constexpr double kGoalTimes = 400;

// The scene a script starts from when it is not the title, as the end-to-end tests start them.
const std::map<std::string, std::string> kStartScene = {
    {"chop_and_mince", "ChopAndMince"}, {"kitchen_step", "KitchenStep"}, {"pan_step", "PanStep"},
    {"pan_step_too_soon", "PanStep"},   {"stir_step", "StirStep"},       {"stove_step", "StoveStep"},
    {"stove_step_burnt", "StoveStep"},  {"story", "TinolaStory"},
};

class Quiet final : public LogSink {
public:
    void Write(LogLevel, std::string_view) override {}
};

// Plays the script; its frames, or -1 when it did not end well.
long Play(const fs::path& script, long& shots) {
    Quiet quiet;
    EngineOptions options;
    options.seed = 7;  // as the end-to-end tests play them
    Engine engine(options);
    engine.AddLogSink(&quiet);
    RegisterGameTypes();
    PlayerSession::Settings settings;
    settings.content = SIMMER_CONTENT_DIR;
    settings.rasters = SIMMER_RASTER_DIR;
    settings.startScene = &SceneController::StartWith;
    settings.seed = 7;
    settings.script = script.string();
    if (auto found = kStartScene.find(script.stem().string()); found != kStartScene.end())
        settings.scene = found->second;
    settings.timed = [&shots](PlayerSession::Phase phase, double) { shots += phase == PlayerSession::Phase::Draw; };
    long frames = 0;
    int status = 1;
    {
        PlayerSession session(engine, std::move(settings));
        if (session.Start() != 0) return -1;
        while (session.Frame()) ++frames;
        status = session.Finish();
    }
    PictureFile::UseBakedFolder("");
    return status == 0 ? frames : -1;
}

}  // namespace

int main() {
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(fs::path(SIMMER_CONTENT_DIR) / "scripts"))
        if (entry.path().extension() == ".script") scripts.push_back(entry.path());
    std::sort(scripts.begin(), scripts.end());

    // The screenshots land where the scripts say, under a scratch folder.
    char pattern[] = "/tmp/simmer-script-tour-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path scratch = pattern;
    const fs::path before = fs::current_path();

    long frames = 0;
    long shots = 0;
    bool failed = false;
    const auto start = std::chrono::steady_clock::now();
    for (const fs::path& script : scripts) {
        fs::create_directories(scratch / script.stem());
        fs::current_path(scratch / script.stem());
        const long played = Play(script, shots);
        if (played < 0) {
            std::fprintf(stderr, "%s did not end well\n", script.filename().c_str());
            failed = true;
        }
        frames += std::max(played, 0L);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fs::current_path(before);
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    if (failed) return 1;

    const double game = static_cast<double>(frames) / kFramesPerSecond;
    std::printf("%zu scripts, %.0f s of game time, %ld frames drawn for screenshots, in %.2f s\n", scripts.size(), game,
                shots, wall);
    bench::ReportGoal({"headless whole game with its screenshots (every shipped script) / real time",
                       "at least 400 times real time", kGoalTimes, bench::Bound::AtLeast, "x"},
                      game / wall);
    return 0;
}
