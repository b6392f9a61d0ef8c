// A screenshot's cost on the frame's thread: the shipped street drawn headless at several
// sizes, then taken as a scripted run takes it (its pixels copied, the PNG made and written
// off the frame) and, as the baseline in the same run, written on the frame's thread as it
// was before (made and written before the frame goes on). Each take is timed alone: the
// writing of the one before has finished.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Goals.h"
#include "engine/core/Engine.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentLoader.h"
#include "engine/platform/Display.h"
#include "engine/platform/EngineSystems.h"
#include "engine/render/PictureFile.h"
#include "engine/render/Renderer2D.h"
#include "game/GameTypes.h"

namespace {

using namespace simmer;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kContent = SIMMER_CONTENT_DIR;
constexpr const char* kScene = "Street";
constexpr int kGoalWidth = 1080;
constexpr double kGoalRatio = 0.2;

struct Size {
    int width;
    int height;
};
// All are 9:16, and the largest has 16 times the pixels of the smallest. The goal is checked at
// the size whose width is kGoalWidth, so that one has to stay in the list.
constexpr Size kSizes[] = {{540, 960}, {1080, 1920}, {1440, 2560}, {2160, 3840}};

class QuietSink final : public LogSink {
public:
    void Write(LogLevel, std::string_view) override {}
};

// The street drawn at one size, and a folder for its pictures.
struct Shot {
    // Members are destroyed in reverse order, so the sink outlives the engine that was given a
    // pointer to it.
    QuietSink quiet;
    Engine engine;
    std::unique_ptr<Display> display;
    fs::path folder;

    explicit Shot(Size size) {
        engine.AddLogSink(&quiet);
        InstallEngineSystems(engine);
        RegisterGameTypes();
        AssetDatabase::SetContentRoot(kContent);
        ContentLoader::InstallSceneSource();
        PictureFile::UseBakedFolder(SIMMER_RASTER_DIR);
        Display::Settings settings;
        settings.width = size.width;
        settings.height = size.height;
        display = Display::OpenHeadless(settings);
        display->Renderer().SetFontFolders({kContent / "fonts"});
        engine.LoadSceneNow(kScene);
        // Loading, stepping and the first drawing are done here, before any clock starts. Take
        // does not step the engine, so its ten takes show the scene at the same point.
        for (int i = 0; i < 3; ++i) engine.Step();
        display->Renderer().DrawFrame();
        folder = fs::temp_directory_path() /
                 ("simmer-screenshot-bench-" + std::to_string(getpid()) + "-" + std::to_string(size.width));
        fs::create_directories(folder);
    }
    ~Shot() {
        // The display goes first, while the engine and the picture folder are still as it was
        // opened with. The folder is removed with an error code because an exception leaving a
        // destructor would end the program.
        display.reset();
        engine.RemoveLogSink(&quiet);
        PictureFile::UseBakedFolder("");
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

void Take(benchmark::State& state, Size size, bool offTheFrame) {
    Shot shot(size);
    const fs::path file = shot.folder / "shot.png";
    for (auto _ : state) {
        std::string error;
        const auto start = Clock::now();
        // The clock covers this call alone. Off the frame, success here does not yet mean that the
        // file is written.
        const bool taken = offTheFrame ? shot.display->TakeScreenshot(file, error)
                                       : shot.display->SaveScreenshot(file, error);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // Waiting outside the timed part keeps one picture's writing from slowing the next take,
        // and lets the loop below see how this one ended.
        shot.display->WaitForScreenshots();
        // A write that fails after the call returned is reported only here, and fails the case
        // like a failed call.
        for (const auto& written : shot.display->FinishedScreenshots()) {
            if (!written.error.empty()) error = written.error;
        }
        if (!taken || !error.empty()) {
            state.SkipWithError(("the screenshot failed: " + error).c_str());
            return;
        }
        state.SetIterationTime(seconds);
    }
}

std::string CaseName(bool offTheFrame, Size size) {
    return std::string(offTheFrame ? "BM_TakeOffTheFrame/" : "BM_WriteOnTheFrame/") + std::to_string(size.width) +
           "x" + std::to_string(size.height);
}

// Has to match the registration in main: with other iterations or without manual time, the medians
// would not be found. An example is BM_TakeOffTheFrame/1080x1920/iterations:10/manual_time.
std::string RunName(bool offTheFrame, Size size) { return CaseName(offTheFrame, size) + "/iterations:10/manual_time"; }

}  // namespace

int main(int argc, char** argv) {
    for (const Size size : kSizes) {
        for (bool offTheFrame : {true, false}) {
            // Captured by value, since the cases run in RunBenchmarks, after these loop variables
            // are gone.
            benchmark::RegisterBenchmark(CaseName(offTheFrame, size).c_str(),
                                         [size, offTheFrame](benchmark::State& s) { Take(s, size, offTheFrame); })
                ->UseManualTime()
                ->Iterations(10)
                ->Unit(benchmark::kMillisecond);
        }
    }
    bench::MedianReporter medians;
    if (!bench::RunBenchmarks(argc, argv, medians)) return 1;

    std::printf("\n%-12s %14s %14s %8s\n", "size", "off (ms)", "on (ms)", "ratio");
    for (const Size size : kSizes) {
        // A ratio needs both medians, so a size with either case missing, as when a filter leaves
        // it out, gets no row.
        if (!medians.Has(RunName(true, size)) || !medians.Has(RunName(false, size))) continue;
        const double off = medians.Seconds(RunName(true, size)) * 1e3;
        const double on = medians.Seconds(RunName(false, size)) * 1e3;
        std::printf("%5dx%-6d %14.2f %14.2f %8.3f\n", size.width, size.height, off, on, off / on);
    }
    for (const Size size : kSizes) {
        if (size.width != kGoalWidth) continue;
        // The first name is divided by the second: 1 ms off the frame against 10 ms on it would be
        // 0.1, within the goal.
        bench::ReportRatioGoal(medians,
                               {"a 1080 x 1920 screenshot's cost on the frame's thread / writing it there",
                                "at most 0.2 times", kGoalRatio, bench::Bound::AtMost, "x"},
                               RunName(true, size), RunName(false, size));
    }
    return bench::AllGoalsMet() ? 0 : 1;
}
