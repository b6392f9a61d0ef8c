// From starting the player to the first frame with the title on screen: the built player
// runs headless as a child process, several times, with a script that takes a screenshot of
// the first frame that draws the title scene and quits. The time is from spawning the
// process to the line saying the screenshot is taken (its PNG is made and written off the
// frame: the time to the player's exit counts that too).
//
// Measured in the same run: the same start without the baked pictures (every picture
// rasterised at load, as before the bake), a start that quits before its first frame, and
// where the time of a start goes, phase by phase, in this process.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Goals.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlayerSession.h"
#include "game/GameTypes.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace simmer;

constexpr int kRuns = 9;
constexpr double kGoalMs = 200;
constexpr int kLatestTitleFrame = 30;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Child {
    bool ok = false;
    double toLineMs = -1;  // until a line containing the awaited text, -1 when none came
    double toExitMs = 0;
    std::string output;
};

// Runs the player with `args`, reading its standard output as it comes.
Child RunPlayer(const std::vector<std::string>& args, const std::string& awaited, const fs::path& folder) {
    Child child;
    std::vector<std::string> all{SIMMER_PLAYER};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return child;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The screenshot is written where the player runs.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return child;
    }
    char buffer[4096];
    std::size_t scanned = 0;
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        child.output.append(buffer, static_cast<std::size_t>(n));
        if (child.toLineMs < 0 && child.output.find(awaited, scanned > 64 ? scanned - 64 : 0) != std::string::npos)
            child.toLineMs = Ms(Clock::now() - start);
        scanned = child.output.size();
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    child.toExitMs = Ms(Clock::now() - start);
    child.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return child;
}

fs::path WriteScript(const fs::path& folder, const std::string& name, const std::string& text) {
    const fs::path file = folder / name;
    std::ofstream(file) << text;
    return file;
}

std::string WaitFrames(int frames) {
    char line[64];
    std::snprintf(line, sizeof line, "wait %.6f\n", frames / 60.0);
    return line;
}

// The frame in which the title scene is first loaded and drawn: the first one before which
// its objects can be found by a script is the next.
int TitleFrame(const fs::path& folder) {
    for (int frame = 1; frame <= kLatestTitleFrame; ++frame) {
        const fs::path script =
            WriteScript(folder, "find.script", WaitFrames(frame) + "tap-on TitleCanvas/Title\nquit\n");
        if (RunPlayer({"--headless", "--script", script.string()}, "", folder).ok) return frame;
    }
    return -1;
}

struct Phase {
    const char* name;
    std::vector<double> ms;
};

class QuietSink final : public LogSink {
public:
    void Write(LogLevel, std::string_view) override {}
};

// Where a start's time goes, in this process: the player's start through its own session,
// phase by phase, every frame drawn until the title is.
std::vector<Phase> StartPhases(int titleFrame) {
    using Session = PlayerSession::Phase;
    QuietSink quiet;
    std::vector<Phase> phases{{"engine and types", {}},
                              {"content scan", {}},
                              {"video, renderer and fonts", {}},
                              {"sound", {}},
                              {"persistent scene", {}},
                              {"frames to the title (its pictures read as the switch begins)", {}}};
    auto phaseOf = [](Session phase) -> std::size_t {
        switch (phase) {
            case Session::OpenContent: return 1;
            case Session::OpenDisplay: return 2;
            case Session::OpenSound: return 3;
            case Session::OpenPlay:
            case Session::LoadFirstScene: return 4;
            default: return 5;
        }
    };
    for (int run = 0; run < kRuns; ++run) {
        std::vector<double> ms(phases.size(), 0.0);
        const auto start = Clock::now();
        auto engine = std::make_unique<Engine>();
        engine->AddLogSink(&quiet);
        RegisterGameTypes();
        ms[0] = Ms(Clock::now() - start);
        PlayerSession::Settings settings;
        settings.content = SIMMER_CONTENT_DIR;
        settings.rasters = SIMMER_RASTER_DIR;
        settings.drawing = PlayerSession::Drawing::EveryFrame;
        settings.frames = titleFrame;
        settings.timed = [&](Session phase, double seconds) {
            // The drawing is counted inside the step that holds it.
            if (phase != Session::Draw) ms[phaseOf(phase)] += seconds * 1e3;
        };
        {
            PlayerSession session(*engine, std::move(settings));
            session.Play();
        }
        engine->RemoveLogSink(&quiet);
        engine.reset();
        for (std::size_t i = 0; i < phases.size(); ++i) phases[i].ms.push_back(ms[i]);
    }
    return phases;
}

}  // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() / ("simmer-start-bench-" + std::to_string(getpid()));
    fs::create_directories(folder / "unbaked");
    struct Cleanup {
        fs::path folder;
        ~Cleanup() {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    } cleanup{folder};

    const int titleFrame = TitleFrame(folder);
    if (titleFrame < 0) {
        std::fprintf(stderr, "the title scene never loaded within %d frames\n", kLatestTitleFrame);
        return 1;
    }
    std::printf("the title scene is first drawn in frame %d\n", titleFrame);
    const fs::path shot =
        WriteScript(folder, "title.script", WaitFrames(titleFrame - 1) + "screenshot title.png\nquit\n");
    const fs::path bare = WriteScript(folder, "bare.script", "quit\n");
    const std::string written = "Screenshot written to title.png";

    std::vector<double> baked, rasterised, quitAtOnce, exits;
    for (int run = 0; run < kRuns; ++run) {
        const Child a = RunPlayer({"--headless", "--script", shot.string()}, written, folder);
        const Child b = RunPlayer({"--headless", "--rasters", (folder / "unbaked").string(), "--script", shot.string()},
                                  written, folder);
        const Child c = RunPlayer({"--headless", "--script", bare.string()}, "", folder);
        if (!a.ok || !b.ok || !c.ok || a.toLineMs < 0 || b.toLineMs < 0) {
            std::fprintf(stderr, "a start failed:\n%s\n%s\n", a.output.c_str(), b.output.c_str());
            return 1;
        }
        baked.push_back(a.toLineMs);
        exits.push_back(a.toExitMs);
        rasterised.push_back(b.toLineMs);
        quitAtOnce.push_back(c.toExitMs);
    }

    std::printf("\nin this process, a start's phases (median ms of %d):\n", kRuns);
    double phasesTotal = 0;
    for (const Phase& phase : StartPhases(titleFrame)) {
        const double ms = bench::Median(phase.ms);
        phasesTotal += ms;
        std::printf("  %-30s %8.2f\n", phase.name, ms);
    }
    std::printf("  %-30s %8.2f\n", "total", phasesTotal);
    std::printf("\nchild processes (median ms of %d):\n", kRuns);
    std::printf("  %-46s %8.2f\n", "start to title on screen, pictures baked", bench::Median(baked));
    std::printf("  %-46s %8.2f\n", "start to title on screen, rasterised at load", bench::Median(rasterised));
    std::printf("  %-46s %8.2f\n", "start to exit after the title's screenshot", bench::Median(exits));
    std::printf("  %-46s %8.2f\n", "start to exit, quitting before any frame", bench::Median(quitAtOnce));

    bench::ReportGoal(
        {"start to title on screen (its screenshot taken)", "at most 200 ms", kGoalMs, bench::Bound::AtMost, "ms"},
        bench::Median(baked));
    bench::ReportGoal(
        {"start to title, baked / rasterised at load", "at most 0.8 times", 0.8, bench::Bound::AtMost, "x"},
        bench::Median(baked) / bench::Median(rasterised));
    return 0;
}
