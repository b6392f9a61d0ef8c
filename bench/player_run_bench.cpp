// Whole scripted runs of the built player, start-up included, each in a process
// of its own: how many times faster than real time a headless run plays the
// shipped recipe, and the most memory such a run holds. The game time a script
// covers is its frame count over 60, the frame count found by the player's own
// frame cap (the smallest --max-frames the script ends within).
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Goals.h"

namespace {

namespace fs = std::filesystem;
using simmer::bench::Bound;
using simmer::bench::Goal;

const std::string kPlayer = SIMMER_PLAYER;
const fs::path kScripts = fs::path(SIMMER_CONTENT_DIR) / "scripts";
constexpr double kFramesPerSecond = 60;

struct Outcome {
    bool started = false;
    int status = -1;  // the exit status; -1 when the player did not exit by itself
    double seconds = 0;
    long peakKiB = 0;  // the player's maximum resident set
    std::string errors;
};

// Plays `script` headless in a fresh folder (its screenshots land there), waits for
// the player and reads its wall time and peak memory.
Outcome Play(const std::string& script, const std::vector<std::string>& options) {
    Outcome outcome;
    char pattern[] = "/tmp/simmer-player-run-XXXXXX";
    if (!mkdtemp(pattern)) {
        outcome.errors = "no folder to play in";
        return outcome;
    }
    const fs::path folder = pattern;
    std::vector<std::string> words = {kPlayer, "--headless", "--seed", "7", "--script", (kScripts / script).string(),
                                      "--log", (folder / "log.txt").string()};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string errorFile = (folder / "errors.txt").string();

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        const int errors = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (chdir(folder.c_str()) != 0 || quiet < 0 || errors < 0) _exit(127);
        dup2(quiet, STDOUT_FILENO);
        dup2(errors, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid > 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            outcome.started = true;
            outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            outcome.peakKiB = usage.ru_maxrss;  // KiB on Linux
        }
    }
    std::ifstream in(errorFile);
    std::stringstream text;
    text << in.rdbuf();
    outcome.errors = text.str();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return outcome;
}

bool anyErrors = false;

void Fail(benchmark::State& state, const std::string& why) {
    anyErrors = true;
    std::fprintf(stderr, "%s\n", why.c_str());
    state.SkipWithError(why.c_str());
}

// The frames a script plays: the smallest frame cap it ends within (0 when it fails anyway).
long FramesOf(const std::string& script) {
    static std::map<std::string, long> known;
    if (auto it = known.find(script); it != known.end()) return it->second;
    auto endsWithin = [&](long frames) { return Play(script, {"--max-frames", std::to_string(frames)}).status == 0; };
    long low = 0;  // it does not end within `low` frames
    long high = 60L * 600;
    long frames = 0;
    if (endsWithin(high)) {
        while (high - low > 1) {
            const long mid = (low + high) / 2;
            (endsWithin(mid) ? high : low) = mid;
        }
        frames = high;
    }
    known[script] = frames;
    return frames;
}

std::map<std::string, long> peakKiB;  // by case, the most over its repetitions

// One case: the script played once per repetition, its wall time the case's time.
void PlayScript(benchmark::State& state, const std::string& key, const std::string& script, bool everyFrame) {
    const long frames = FramesOf(script);
    if (frames == 0) return Fail(state, script + ": the script does not end well");
    const std::vector<std::string> options =
        everyFrame ? std::vector<std::string>{"--draw-every-frame"} : std::vector<std::string>{};
    for (auto _ : state) {
        const Outcome outcome = Play(script, options);
        if (!outcome.started || outcome.status != 0) {
            return Fail(state, script + ": the player failed (status " + std::to_string(outcome.status) +
                                   "): " + outcome.errors.substr(0, 400));
        }
        state.SetIterationTime(outcome.seconds);
        long& peak = peakKiB[key];
        peak = std::max(peak, outcome.peakKiB);
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["game_s"] = static_cast<double>(frames) / kFramesPerSecond;
    state.counters["peak_MiB"] = static_cast<double>(peakKiB[key]) / 1024;
}

// The player started and stopped after one frame: what any run costs before it plays.
void StartOnly(benchmark::State& state) {
    for (auto _ : state) {
        const Outcome outcome = Play("recipe_good.script", {"--frames", "1"});
        if (!outcome.started || outcome.status != 0) return Fail(state, "the player did not start: " + outcome.errors);
        state.SetIterationTime(outcome.seconds);
        long& peak = peakKiB["start"];
        peak = std::max(peak, outcome.peakKiB);
    }
    state.counters["peak_MiB"] = static_cast<double>(peakKiB["start"]) / 1024;
}

// The two whole-recipe scripts (played well and badly), the demo (one step: start-up
// weighs more), and the good recipe with every frame drawn, to show what skipping saves.
struct Case {
    const char* name;
    const char* script;
    bool everyFrame;
};
constexpr Case kCases[] = {
    {"recipe_good", "recipe_good.script", false},
    {"recipe_bad", "recipe_bad.script", false},
    {"demo", "demo.script", false},
    {"recipe_good/every_frame", "recipe_good.script", true},
};

constexpr int kEveryFrameRepetitions = 3;

// The name the reporter knows a case's median by.
std::string CaseName(const Case& c) {
    return std::string("BM_PlayScript/") + c.name + "/iterations:1" +
           (c.everyFrame ? "/repeats:" + std::to_string(kEveryFrameRepetitions) : std::string()) + "/manual_time";
}

}  // namespace

int main(int argc, char** argv) {
    for (const Case& c : kCases) {
        auto* bench = benchmark::RegisterBenchmark((std::string("BM_PlayScript/") + c.name).c_str(),
                                                   [c](benchmark::State& state) {
                                                       PlayScript(state, c.name, c.script, c.everyFrame);
                                                   });
        bench->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
        // Drawing all 2,000 frames takes seconds a run: fewer of those.
        if (c.everyFrame) bench->Repetitions(kEveryFrameRepetitions)->ReportAggregatesOnly(true);
    }
    benchmark::RegisterBenchmark("BM_StartOnly", StartOnly)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);

    simmer::bench::MedianReporter medians;
    if (!simmer::bench::RunBenchmarks(argc, argv, medians)) return 1;

    // Real time over wall time: the game seconds the script covers, over the median run.
    const Case& good = kCases[0];
    const Case& goodEveryFrame = kCases[3];
    for (const Case& c : {kCases[0], kCases[1]}) {
        if (!medians.Has(CaseName(c))) continue;
        const double gameSeconds = static_cast<double>(FramesOf(c.script)) / kFramesPerSecond;
        simmer::bench::ReportGoal({std::string("headless ") + c.name + " run, start-up included / real time",
                                   "at least 100 times real time", 100, Bound::AtLeast, "x"},
                                  gameSeconds / medians.Seconds(CaseName(c)));
    }
    if (medians.Has(CaseName(good)) && medians.Has(CaseName(goodEveryFrame))) {
        std::printf("the same run drawing every frame takes %.1f times as long\n",
                    medians.Seconds(CaseName(goodEveryFrame)) / medians.Seconds(CaseName(good)));
    }
    // A budget for the phones the game is for. A 1080x1920 picture is 7.9 MiB: 256 MiB holds
    // 32 of them, several times what any scene shows, and stays far below what a 2 GiB phone
    // leaves a foreground app. Well above today's peak (about 75 MiB, 21 MiB of it the bare
    // player), so content can grow, yet a cache that never lets go of pictures crosses it.
    for (const char* name : {"recipe_good", "recipe_bad", "recipe_good/every_frame"}) {
        const auto found = peakKiB.find(name);
        if (found == peakKiB.end()) continue;
        simmer::bench::ReportGoal({std::string("peak memory of a headless ") + name + " run", "at most 256 MiB", 256,
                                   Bound::AtMost, "MiB"},
                                  static_cast<double>(found->second) / 1024);
    }
    return anyErrors ? 1 : 0;
}
