// A whole-game tour in a real window of 1080 x 1920 (under Xvfb where there is no display): the
// player switches to every shipped scene in turn, fades as authored, and takes a screenshot of
// each once it is on screen. Every frame's work after the title is on screen is timed: all of
// the frame's phases, switches, screenshots and the hand-over to the display (Present, also
// shown apart) included; the wait for the next frame's turn is skipped, to go as fast as it
// can. And the most memory the run holds.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Goals.h"
#include "Process.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ContentLoader.h"
#include "engine/platform/PlayerSession.h"
#include "engine/render/PictureFile.h"
#include "game/GameTypes.h"
#include "game/framework/SceneController.h"
#include "game/framework/SingletonManager.h"

namespace {

using simmer::bench::IsActive;
using simmer::bench::PeakMiB;

using namespace simmer;
namespace fs = std::filesystem;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kFrameLimit = 600;  // frames a switch may take before the tour fails
constexpr double kFrameGoalMs = 1000.0 / 60;
constexpr double kPeakGoalMiB = 256;
constexpr const char* kUnderXvfb = "SIMMER_BENCH_UNDER_XVFB";

class Sink final : public LogSink {
public:
    std::vector<std::string> errors;
    bool headless = false;
    void Write(LogLevel level, std::string_view text) override {
        if (level == LogLevel::Error) errors.emplace_back(text);
        if (text.starts_with("No window could be opened")) headless = true;
    }
};

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[at];
}

// With no display, the program runs itself again inside a virtual one as large as the window.
int RunUnderXvfb(char** argv) {
    if (std::getenv(kUnderXvfb)) {
        std::fprintf(stderr, "no window could be opened, even under xvfb-run\n");
        return 1;
    }
    setenv(kUnderXvfb, "1", 1);
    std::vector<char*> args;
    static char xvfb[] = "xvfb-run", any[] = "-a", server[] = "-s", screen[] = "-screen 0 1200x2000x24";
    for (char* word : {xvfb, any, server, screen}) args.push_back(word);
    for (char** word = argv; *word; ++word) args.push_back(*word);
    args.push_back(nullptr);
    execvp(args[0], args.data());
    std::fprintf(stderr, "there is no display, and no xvfb-run to make one (scripts/bootstrap installs xvfb)\n");
    return 1;
}

}  // namespace

int main(int, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return RunUnderXvfb(argv);

    char pattern[] = "/tmp/simmer-window-tour-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path shots = pattern;

    Sink sink;
    Engine engine;
    engine.AddLogSink(&sink);
    RegisterGameTypes();
    PlayerSession::Settings settings;
    settings.content = SIMMER_CONTENT_DIR;
    settings.rasters = SIMMER_RASTER_DIR;
    settings.scene = "Title";
    settings.startScene = &SceneController::StartWith;
    settings.window = true;
    settings.paced = false;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.frames = std::numeric_limits<long>::max();
    double work = 0;  // this frame's so far
    double present = 0;
    settings.timed = [&](PlayerSession::Phase phase, double seconds) {
        if (phase == PlayerSession::Phase::Present) present = seconds;
        if (phase != PlayerSession::Phase::Draw) work += seconds;  // Draw is inside StepGame
    };
    auto session = std::make_unique<PlayerSession>(engine, std::move(settings));
    if (session->Start() != 0 || sink.headless) {
        std::fprintf(stderr, "no window: %s\n", session->Failure().c_str());
        return 1;
    }
    SceneController* controller = SingletonManager::GetInstance<SceneController>();
    if (!controller) return 1;
    std::vector<std::string> scenes;
    for (const auto& file : ContentLoader::SceneFiles()) {
        std::string name = file.filename().string();
        name = name.substr(0, name.size() - std::string(".scene.json").size());
        if (name != "Persistent") scenes.push_back(name);
    }

    std::vector<double> frames;    // ms of work, once the title is on screen
    std::vector<double> presents;  // ms of each hand-over, a part of it
    bool counting = false;
    std::string worstAt;
    auto frame = [&](const std::string& scene) {
        work = 0;
        present = 0;
        if (!session->Frame()) return false;
        if (counting) {
            if (frames.empty() || work * 1000 > *std::max_element(frames.begin(), frames.end())) worstAt = scene;
            frames.push_back(work * 1000);
            presents.push_back(present * 1000);
        }
        return true;
    };
    auto settle = [&](const std::string& scene) {
        for (int n = 0; !IsActive(scene) || controller->IsFading(); ++n) {
            if (n > kFrameLimit || !frame(scene)) return false;
        }
        return true;
    };
    if (!settle("Title")) return 1;
    counting = true;
    for (const std::string& scene : scenes) {
        const std::string to = IsActive(scene) ? "WorldMap" : scene;
        controller->FadeAndLoadScene(to);
        if (!settle(to)) {
            std::fprintf(stderr, "the switch to %s did not end\n", to.c_str());
            return 1;
        }
        session->TakeScreenshot(shots / (to + ".png"));
        if (!frame(to)) return 1;
    }
    session->Finish();
    session.reset();
    PictureFile::UseBakedFolder("");
    std::error_code ignored;
    const auto written = std::distance(fs::directory_iterator(shots, ignored), fs::directory_iterator());
    fs::remove_all(shots, ignored);
    if (!sink.errors.empty()) {
        std::fprintf(stderr, "the tour logged %zu error(s), the first: %s\n", sink.errors.size(),
                     sink.errors.front().c_str());
        return 1;
    }

    const long over = std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > kFrameGoalMs; });
    std::printf("%zu frames, %ld screenshots; a frame's work: median %.2f ms, p95 %.2f ms, p99 %.2f ms\n",
                frames.size(), static_cast<long>(written), Percentile(frames, 0.5), Percentile(frames, 0.95),
                Percentile(frames, 0.99));
    std::printf("of which the hand-over to the display: median %.2f ms, p95 %.2f ms, p99 %.2f ms, worst %.2f ms\n",
                Percentile(presents, 0.5), Percentile(presents, 0.95), Percentile(presents, 0.99),
                Percentile(presents, 1));
    bench::ReportGoal({"window tour: frames whose work passes 16.7 ms", "none", 0, bench::Bound::AtMost, "frames"},
                      static_cast<double>(over));
    bench::ReportGoal({"window tour: the worst frame's work (" + worstAt + ")", "at most 16.7 ms", kFrameGoalMs,
                       bench::Bound::AtMost, "ms"},
                      frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end()));
    bench::ReportGoal({"peak memory of a whole-game tour in a 1080 x 1920 window", "at most 256 MiB", kPeakGoalMiB,
                       bench::Bound::AtMost, "MiB"},
                      PeakMiB());
    return 0;
}
