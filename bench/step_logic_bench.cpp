// The game logic of real step frames, drawing left out: each shipped step
// script is played through the player's own session (persistent scene, input
// and pointer routing, physics, the scripted phone), with the engine's step
// timed frame by frame and nothing drawn. Five plays per script; the medians of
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
#include <string>
#include <vector>

#include "Goals.h"
#include "Process.h"
#include "ShippedPlay.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerSession.h"
#include "game/GameTypes.h"

namespace {

using simmer::bench::ErrorSink;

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
    RegisterGameTypes();
    std::vector<double> frames;
    frames.reserve(4096);
    PlayerSession::Settings settings = bench::ShippedPlay(play.script, play.scene);
    // Drawing is left out, screenshots with it.
    settings.drawing = PlayerSession::Drawing::Never;
    settings.timed = [&frames](PlayerSession::Phase phase, double seconds) {
        if (phase == PlayerSession::Phase::StepGame) frames.push_back(seconds);
    };
    PlayerSession session(engine, std::move(settings));
    const int status = session.Play();
    engine.RemoveLogSink(&sink);
    if (status != 0) {
        why = session.Failure();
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
