// A headless 1080 x 1920 frame drawn by the software renderer: translucent
// sprites in the world, a canvas of images and texts, full-screen backdrops,
// then the picture read back.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/platform/Display.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/EngineTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace {

using namespace simmer;
namespace fs = std::filesystem;

constexpr const char* kWall = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920">
<rect width="1080" height="1920" fill="#f3dcc0"/><rect x="0" y="1100" width="1080" height="820" fill="#c98a55"/></svg>)";

constexpr const char* kBubble = R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160">
<circle cx="80" cy="80" r="72" fill="#f2a541" fill-opacity="0.7" stroke="#3b2a20" stroke-width="8"/></svg>)";

struct Stage {
    fs::path content = fs::temp_directory_path() / ("simmer-render-bench-" + std::to_string(getpid()));
    Engine engine;
    std::unique_ptr<Display> display;

    Stage(int sprites, int texts, int walls = 0) {
        InstallEngineSystems(engine);
        RegisterEngineTypes();
        fs::create_directories(content / "sprites");
        std::ofstream(content / "sprites" / "Bubble.svg") << kBubble;
        std::ofstream(content / "sprites" / "Wall.svg") << kWall;
        AssetDatabase::SetContentRoot(content);
        display = Display::OpenHeadless({});
        display->Renderer().SetFontFolders({fs::path(SIMMER_CONTENT_DIR) / "fonts"});
        Scene& scene = engine.CreateScene("Bench");
        scene.CreateObject("Camera")->AddComponent<Camera>();
        Sprite* bubble = AssetDatabase::Get<Sprite>("Bubble");
        for (int i = 0; i < sprites; ++i) {
            SceneObject* o = scene.CreateObject("Bubble" + std::to_string(i));
            o->transform.SetPosition(
                {static_cast<float>((i % 5) * 180 - 360), static_cast<float>((i / 5) * 200 - 500)});
            o->AddComponent<SpriteRenderer>()->sprite = bubble;
        }
        SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        if (walls > 0) {
            // Full-screen pictures behind everything, as a kitchen backdrop is.
            auto* backdrop = scene.CreateObject("Backdrop");
            backdrop->AddComponent<Canvas>()->sortingOrder = -1;
            for (int i = 0; i < walls; ++i) {
                SceneObject* wall = scene.CreateObject("Wall", backdrop);
                auto* rect = wall->AddComponent<UiRect>();
                rect->anchorMin = {0, 0};
                rect->anchorMax = {1, 1};
                wall->AddComponent<Image>()->sprite = AssetDatabase::Get<Sprite>("Wall");
            }
        }
        for (int i = 0; i < texts; ++i) {
            SceneObject* row = scene.CreateObject("Row" + std::to_string(i), canvas);
            auto* rect = row->AddComponent<UiRect>();
            rect->anchoredPosition = {0, 800.0f - i * 120};
            rect->size = {900, 100};
            row->AddComponent<Image>()->color = {1, 1, 1, 0.6f};
            SceneObject* label = scene.CreateObject("Label", row);
            label->AddComponent<UiRect>()->size = {880, 90};
            auto* text = label->AddComponent<Text>();
            text->text = "Simmer the broth " + std::to_string(i);
            text->fontSize = 48;
            text->color = {0.23f, 0.16f, 0.12f, 1};
        }
        engine.renderPhase = [this] { display->Renderer().DrawFrame(); };
    }
    ~Stage() {
        engine.renderPhase = nullptr;
        display.reset();
        std::error_code ignored;
        fs::remove_all(content, ignored);
    }
};

void BM_HeadlessFrame(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    stage.engine.Step();  // textures and texts made once, outside the timing
    for (auto _ : state) {
        stage.engine.Step();
        // Reading a pixel waits for every queued drawing command.
        benchmark::DoNotOptimize(stage.display->ReadPixel(0, 0));
    }
}
// Arguments: world sprites, text rows, full-screen backdrops.
BENCHMARK(BM_HeadlessFrame)
    ->Args({0, 1, 0})
    ->Args({30, 1, 0})
    ->Args({30, 10, 0})
    ->Args({30, 1, 1})
    ->Args({30, 1, 2})
    ->Unit(benchmark::kMillisecond);

// A frame whose text changes every time: the cost of rasterising one line.
void BM_HeadlessFrameNewText(benchmark::State& state) {
    Stage stage(30, 1);
    Text* text = nullptr;
    for (std::size_t r = 0; r < stage.engine.Scenes().scenes[0]->RootCount(); ++r) {
        if (!text) text = stage.engine.Scenes().scenes[0]->GetRoot(r)->GetComponentInChildren<Text>();
    }
    stage.engine.Step();
    int n = 0;
    for (auto _ : state) {
        text->text = "Score " + std::to_string(++n);
        stage.engine.Step();
        benchmark::DoNotOptimize(stage.display->ReadPixel(0, 0));
    }
}
BENCHMARK(BM_HeadlessFrameNewText)->Unit(benchmark::kMillisecond);

// A component that draws nothing, as most of a scene's are.
class Prop final : public Component {};

// A scene of many objects of which few draw: what finding the drawables costs. Small
// sprites and images, so the pixels cost little. Argument: objects in the world and in the UI.
void BM_HeadlessFrameManyObjects(benchmark::State& state) {
    Stage stage(0, 0);
    Scene& scene = *stage.engine.Scenes().scenes[0];
    const int objects = static_cast<int>(state.range(0));
    Sprite* bubble = AssetDatabase::Get<Sprite>("Bubble");
    SceneObject* canvas = scene.CreateObject("Panel", scene.Find("Canvas"));
    canvas->AddComponent<UiRect>();
    for (int i = 0; i < objects; ++i) {
        // Two levels in the world, as authored scenes nest.
        SceneObject* world = scene.CreateObject("Prop" + std::to_string(i));
        world->AddComponent<Prop>();
        SceneObject* part = scene.CreateObject("Part", world);
        part->AddComponent<Prop>();
        part->AddComponent<Prop>();
        SceneObject* item = scene.CreateObject("Item" + std::to_string(i), canvas);
        item->AddComponent<UiRect>()->size = {8, 8};
        item->AddComponent<Prop>();
        if (i % 50 == 0) {
            part->AddComponent<SpriteRenderer>()->sprite = bubble;
            part->transform.SetLocalScale({0.1f, 0.1f});
            item->AddComponent<Image>()->color = {0.2f, 0.5f, 0.3f, 1};
        }
    }
    stage.engine.Step();
    for (auto _ : state) {
        stage.engine.Step();
        benchmark::DoNotOptimize(stage.display->ReadPixel(0, 0));
    }
}
BENCHMARK(BM_HeadlessFrameManyObjects)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
