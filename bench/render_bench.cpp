// Frames drawn headless by the software renderer at 1080 x 1920.
//
// A sweep of sprite counts over real content: shipped pictures drawn at sizes
// other than their own, in the world and in a fading canvas group, a dimming
// overlay over the whole screen, sliced panels and texts, everything on screen.
// Each count is drawn twice in the same run: by the renderer as the player
// uses it, and by SDL alone (the renderer given no surface of its own to draw
// into, as in a window), which is the baseline.
//
// Then the shipped step scenes played by their scripts through the player's
// own session, every frame drawn and timed: the goal is the 95th percentile of the
// frames drawn while a step scene is loaded.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Goals.h"
#include "Process.h"
#include "ShippedPlay.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetDatabase.h"
#include "engine/platform/Display.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/EngineTypes.h"
#include "engine/platform/PlayerSession.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPass.h"
#include "engine/ui/UiRect.h"
#include "game/GameTypes.h"

namespace {

using simmer::bench::ErrorSink;

using namespace simmer;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
const fs::path kContent = SIMMER_CONTENT_DIR;

// Keeps the error lines: a run that logs one is not measured, and the program fails.
bool anyErrors = false;

bool StopOnError(benchmark::State& state, const ErrorSink& sink) {
    if (sink.errors.empty()) return false;
    anyErrors = true;
    const std::string why =
        "the run logged " + std::to_string(sink.errors.size()) + " error(s), the first: " + sink.errors.front();
    std::fprintf(stderr, "%s\n", why.c_str());
    state.SkipWithError(why.c_str());
    return true;
}

// The headless target the player draws on; `byHand` off, SDL draws everything (the baseline).
struct Target {
    std::unique_ptr<Display> display;

    explicit Target(bool byHand) {
        Display::Settings settings;
        settings.drawByHand = byHand;
        display = Display::OpenHeadless(settings);
    }
    Renderer2D& Renderer() { return display->Renderer(); }
    // Draws a frame; reading a pixel waits for every queued drawing command.
    void Draw() {
        Renderer().DrawFrame();
        benchmark::DoNotOptimize(display->ReadPixel(0, 0));
    }
};

// Shipped pictures the sweep draws, each at a size other than its own.
const char* const kPictures[] = {"garlic_whole", "onion", "check", "star_lit", "ginger_pot_0", "peas"};

struct Sweep {
    Engine engine;
    Target target;
    CanvasGroup* fading = nullptr;
    std::vector<std::pair<Transform*, float>> growing;  // and the scale each grows from
    std::vector<Text*> counters;
    int frame = 0;

    Sweep(int sprites, bool own) : target(own) {
        InstallEngineSystems(engine);
        RegisterEngineTypes();
        AssetDatabase::SetContentRoot(kContent);
        target.Renderer().SetFontFolders({kContent / "fonts"});
        Scene& scene = engine.CreateScene("Sweep");
        scene.CreateObject("Camera")->AddComponent<Camera>();
        auto* backdrop = scene.CreateObject("Backdrop")->AddComponent<SpriteRenderer>();
        backdrop->sprite = AssetDatabase::Get<Sprite>("kitchen_backdrop");
        backdrop->drawOrder = -10;

        SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* group = scene.CreateObject("Group", canvas);
        Stretch(*group->AddComponent<UiRect>());
        fading = group->AddComponent<CanvasGroup>();

        // A grid over the whole screen, half of it world sprites, half UI images; the
        // pictures overlap their neighbours a little, as a busy screen does.
        const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(sprites * float(kWidth) / kHeight))));
        const float cell = float(kWidth) / columns;
        const int rows = (sprites + columns - 1) / std::max(columns, 1);
        const float rowHeight = rows > 0 ? std::min(cell, float(kHeight) / rows) : cell;
        for (int i = 0; i < sprites; ++i) {
            const float x = (i % columns + 0.5f) * cell;
            const float y = (i / columns + 0.5f) * rowHeight;
            Sprite* picture = AssetDatabase::Get<Sprite>(kPictures[i % std::size(kPictures)]);
            const float drawn = cell * 1.3f;
            const float scale = drawn / std::max(picture->pixelSize.x, picture->pixelSize.y);
            if (i % 2 == 0) {
                SceneObject* o = scene.CreateObject("Sprite" + std::to_string(i));
                o->transform.SetPosition({x - kWidth / 2.0f, y - kHeight / 2.0f});
                o->transform.SetLocalScale({scale, scale});
                o->AddComponent<SpriteRenderer>()->sprite = picture;
                // One in twenty keeps growing, a new size every frame or two, as an item
                // shrinking into a pot does.
                if (i % 20 == 0) growing.emplace_back(&o->transform, scale);
            } else {
                SceneObject* o = scene.CreateObject("Image" + std::to_string(i), group);
                auto* rect = o->AddComponent<UiRect>();
                rect->anchorFrom = rect->anchorTo = {0, 0};
                rect->offset = {x, y};
                rect->size = picture->pixelSize * scale;
                o->AddComponent<Image>()->sprite = picture;
            }
        }

        // The dimmed backdrop of a result screen, then a HUD of sliced panels with texts.
        SceneObject* hud = scene.CreateObject("Hud");
        hud->AddComponent<Canvas>()->drawOrder = 1;
        SceneObject* dim = scene.CreateObject("Dim", hud);
        Stretch(*dim->AddComponent<UiRect>());
        dim->AddComponent<Image>()->color = {0.1f, 0.07f, 0.05f, 0.45f};
        for (int i = 0; i < 6; ++i) {
            SceneObject* panel = scene.CreateObject("Panel" + std::to_string(i), hud);
            auto* rect = panel->AddComponent<UiRect>();
            rect->offset = {0, 800.0f - i * 170};
            rect->size = {900, 140};
            auto* image = panel->AddComponent<Image>();
            image->sprite = AssetDatabase::Get<Sprite>("round_panel");
            image->type = Image::Type::Sliced;
            image->sliceBorder = {60, 60};
            image->color = {1, 0.97f, 0.9f, 1};
            SceneObject* label = scene.CreateObject("Label", panel);
            label->AddComponent<UiRect>()->size = {860, 120};
            auto* text = label->AddComponent<Text>();
            text->text = "Step " + std::to_string(i + 1) + ": simmer the broth";
            text->fontSize = 48;
            text->color = {0.23f, 0.16f, 0.12f, 1};
            if (i == 0) counters.push_back(text);
        }
        engine.renderPhase = [this] { target.Draw(); };
    }
    ~Sweep() { engine.renderPhase = nullptr; }

    static void Stretch(UiRect& rect) {
        rect.anchorFrom = {0, 0};
        rect.anchorTo = {1, 1};
    }

    // What changes between frames: the group fades, a few items grow, a score counts.
    void Advance() {
        ++frame;
        fading->alpha = 0.55f + 0.4f * std::sin(frame * 0.21f);
        const float growth = 1 + 0.4f * static_cast<float>(frame % 1000) / 1000;
        for (auto [transform, scale] : growing) transform->SetLocalScale({scale * growth, scale * growth});
        if (frame % 30 == 0) {
            for (Text* text : counters) text->text = "Score " + std::to_string(frame / 30);
        }
        engine.Step();
    }
};

void SweepFrames(benchmark::State& state, bool own) {
    Sweep sweep(static_cast<int>(state.range(0)), own);
    // Every picture read and first drawn outside the timing; the growing ones keep meeting new sizes.
    for (int i = 0; i < 3; ++i) sweep.Advance();
    for (auto _ : state) sweep.Advance();
}
void BM_Frame(benchmark::State& state) { SweepFrames(state, true); }
void BM_FrameSdlOnly(benchmark::State& state) { SweepFrames(state, false); }
BENCHMARK(BM_Frame)->Arg(0)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameSdlOnly)->Arg(0)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// A frame whose text changes every time: the cost of rasterising one line.
void BM_FrameNewText(benchmark::State& state) {
    Sweep sweep(0, true);
    for (int i = 0; i < 3; ++i) sweep.Advance();
    int n = 0;
    for (auto _ : state) {
        sweep.counters.front()->text = "Score " + std::to_string(++n);
        sweep.Advance();
    }
}
BENCHMARK(BM_FrameNewText)->Unit(benchmark::kMillisecond);

// The shipped scripts that play steps, and the scene each starts in (none: the title).
struct Play {
    const char* script;
    const char* scene;
};
const Play kPlays[] = {
    {"recipe_good", nullptr},
    {"kitchen_step", "KitchenStep"},
    {"chop_and_mince", "ChopAndMince"},
    {"pan_step", "PanStep"},
};
const char* const kStepScenes[] = {"BrothStep1", "BrothStep2", "BrothStep3", "KitchenStep", "ChopAndMince", "PanStep"};

bool StepSceneLoaded() {
    for (const char* name : kStepScenes) {
        if (SceneManager::GetSceneByName(name)) return true;
    }
    return false;
}

double Percentile(std::vector<double> samples, double share) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(std::ceil(share * samples.size())) - 1;
    return samples[std::min(index, samples.size() - 1)];
}

// Draw times, in milliseconds, of the step frames of each repetition of each play.
std::map<std::string, std::vector<std::vector<double>>> stepFrames;

// Plays the script as the player does, every frame drawn; the draw of each step frame is timed.
void BM_StepScenes(benchmark::State& state) {
    const Play& play = kPlays[state.range(0)];
    state.SetLabel(play.script);
    for (auto _ : state) {
        ErrorSink sink;
        EngineOptions options;
        options.seed = 7;
        Engine engine(options);
        engine.AddLogSink(&sink);
        RegisterGameTypes();
        std::vector<double> times;
        PlayerSession::Settings settings = bench::ShippedPlay(play.script, play.scene);
        settings.drawing = PlayerSession::Drawing::EveryFrame;
        settings.timed = [&times](PlayerSession::Phase phase, double seconds) {
            if (phase == PlayerSession::Phase::Draw && StepSceneLoaded()) times.push_back(seconds * 1e3);
        };
        PlayerSession session(engine, std::move(settings));
        const int status = session.Play();
        engine.RemoveLogSink(&sink);
        if (status != 0) {
            anyErrors = true;
            state.SkipWithError(session.Failure().c_str());
            break;
        }
        if (StopOnError(state, sink)) break;
        state.counters["step_frames"] = static_cast<double>(times.size());
        state.counters["p50_ms"] = Percentile(times, 0.5);
        state.counters["p95_ms"] = Percentile(times, 0.95);
        state.counters["max_ms"] = Percentile(times, 1);
        stepFrames[play.script].push_back(std::move(times));
    }
}
BENCHMARK(BM_StepScenes)->DenseRange(0, std::size(kPlays) - 1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::MedianReporter medians;
    if (!bench::RunBenchmarks(argc, argv, medians)) return 1;
    // The console reporter ends its table with a colour reset at the start of the next line.
    std::printf("\n");

    for (int count : {0, 250, 1000, 4000}) {
        const std::string n = std::to_string(count);
        bench::ReportRatioGoal(medians,
                               {"frame of " + n + " resized and faded sprites / SDL drawing it alone",
                                "at most 0.5 times", 0.5, bench::Bound::AtMost, "x"},
                               "BM_Frame/" + n, "BM_FrameSdlOnly/" + n);
    }
    bench::ReportRatioGoal(medians,
                           {"frame with a line of text rasterised anew / the same frame", "at most 1.5 times", 1.5,
                            bench::Bound::AtMost, "x"},
                           "BM_FrameNewText", "BM_Frame/0");
    if (medians.Has("BM_Frame/250"))
        bench::ReportGoal(
            {"frame of 250 resized and faded sprites, dimmed, with texts", "under 8 ms", 8, bench::Bound::AtMost, "ms"},
            medians.Seconds("BM_Frame/250") * 1e3);

    // Every step frame of every play, repetition by repetition; the median repetition's p95.
    std::vector<double> p95s;
    std::size_t repetitions = 0;
    for (const auto& [script, runs] : stepFrames) repetitions = std::max(repetitions, runs.size());
    for (std::size_t r = 0; r < repetitions; ++r) {
        std::vector<double> all;
        for (const auto& [script, runs] : stepFrames) {
            if (r < runs.size()) all.insert(all.end(), runs[r].begin(), runs[r].end());
        }
        p95s.push_back(Percentile(all, 0.95));
    }
    for (const auto& [script, runs] : stepFrames) {
        std::vector<double> p50;
        std::vector<double> p95;
        for (const auto& times : runs) {
            p50.push_back(Percentile(times, 0.5));
            p95.push_back(Percentile(times, 0.95));
        }
        std::printf("step frames of %s: %zu a run, median %.2f ms, 95th percentile %.2f ms\n", script.c_str(),
                    runs.empty() ? 0 : runs.front().size(), bench::Median(p50), bench::Median(p95));
    }
    if (!p95s.empty())
        bench::ReportGoal({"step frame draw, 95th percentile, 1080x1920", "under 8 ms", 8, bench::Bound::AtMost, "ms"},
                          bench::Median(p95s));
    return anyErrors ? 1 : 0;
}
