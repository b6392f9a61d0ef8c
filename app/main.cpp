#include <chrono>
#include <cstdio>
#include <thread>
#include <memory>

#include "app/DemoNextButton.h"
#include "app/Options.h"
#include "app/TimedObjective.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/platform/EngineSystems.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameTypes.h"
#include "game/framework/SceneController.h"
#include "game/framework/SceneData.h"
#include "game/objectives/ObjectiveManager.h"

using namespace simmer;

namespace {

constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;
// Headless runs stop here at the latest, so a stuck demo cannot hang CI.
constexpr long kHeadlessFrameLimit = 60 * 120;

template <class T>
T* FindInScenes() {
    for (std::size_t i = 0; i < SceneManager::SceneCount(); ++i) {
        Scene* scene = SceneManager::GetSceneAt(i);
        for (std::size_t r = 0; r < scene->RootCount(); ++r) {
            if (T* found = scene->GetRoot(r)->GetComponentInChildren<T>(true)) return found;
        }
    }
    return nullptr;
}

// A plain picture of the demo step: one bar per objective and the fader on top.
void DrawDemo(DesktopWindow& window) {
    window.Clear({0.98f, 0.93f, 0.84f, 1});
    if (auto* manager = FindInScenes<ObjectiveManager>()) {
        float y = 1500;
        for (auto& ref : manager->Objectives()) {
            auto* objective = dynamic_cast<TimedObjective*>(ref.Get());
            if (!objective) continue;
            Color color{0.75f, 0.72f, 0.68f, 1};
            float share = 0;
            if (objective->Active()) {
                color = {0.95f, 0.65f, 0.25f, 1};
                share = std::min(1.0f, objective->Elapsed() / objective->moveOnAfter);
            } else if (objective->Owner().ActiveSelf()) {
                color = objective->Successful() ? Color{0.40f, 0.70f, 0.35f, 1} : Color{0.85f, 0.30f, 0.25f, 1};
                share = 1;
            }
            window.FillRect(140, y, 800, 120, {0.90f, 0.85f, 0.78f, 1});
            window.FillRect(140, y, 800 * share, 120, color);
            y -= 200;
        }
    }
    if (auto* button = FindInScenes<DemoNextButton>(); button && button->Shown()) {
        window.FillRect(340, 300, 400, 160, {0.30f, 0.55f, 0.80f, 1});
    }
    if (auto* controller = FindInScenes<CanvasGroup>()) {
        window.FillRect(0, 0, kScreenWidth, kScreenHeight, {0.1f, 0.08f, 0.06f, controller->alpha});
    }
    window.Present();
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = ParseOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "simmer: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    const Options& options = *parsed;
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    std::FILE* logStream = stdout;
    if (!options.logFile.empty()) {
        logStream = std::fopen(options.logFile.c_str(), "w");
        if (!logStream) {
            std::fprintf(stderr, "simmer: cannot write the log file '%s'\n", options.logFile.c_str());
            return 2;
        }
    }
    StreamLogSink sink(logStream);

    std::unique_ptr<DesktopWindow> window;
    int status = 0;
    {
        EngineOptions engineOptions;
        engineOptions.seed = options.seed;
        Engine engine(engineOptions);
        engine.AddLogSink(&sink);
        InstallEngineSystems(engine);

        RegisterGameTypes();
        TypeRegistry::Register<TimedObjective>();
        TypeRegistry::Register<DemoNextButton>();
        AssetDatabase::SetContentRoot(options.contentDir.empty() ? SIMMER_CONTENT_DIR : options.contentDir);
        ContentLoader::InstallSceneSource();

        if (options.validate) {
            int errors = ContentLoader::ValidateContent();
            Log::Info("Validation found {0} error(s)", errors);
            engine.RemoveLogSink(&sink);
            if (logStream != stdout) std::fclose(logStream);
            return errors == 0 ? 0 : 1;
        }

        if (!options.headless) {
            window = DesktopWindow::Open("Simmer", kScreenWidth, kScreenHeight);
            if (!window) Log::Info("No window could be opened; running headless");
        }
        const bool headless = !window;
        DemoNextButton::SetAutoPlay(headless);
        engine.LoadSceneNow("Persistent");
        if (!options.scene.empty()) {
            if (auto* controller = FindInScenes<SceneController>()) {
                auto* start = Assets::Create<SceneData>("StartScene");
                start->SceneName = options.scene;
                controller->sceneDataToLoad = start;
            } else {
                Log::Error("--scene {0}: the persistent scene has no SceneController", options.scene);
            }
        }

        long frameLimit = options.frames >= 0 ? options.frames : (headless ? kHeadlessFrameLimit : -1);
        using Clock = std::chrono::steady_clock;
        const auto frameLength = std::chrono::microseconds(16667);
        auto nextFrame = Clock::now();
        while (!Application::IsQuitRequested() && (frameLimit < 0 || engine.FrameCount() < frameLimit)) {
            if (window) {
                auto events = window->Poll();
                if (events.quit) break;
                if (events.pressed || events.confirm) DemoNextButton::RequestPress();
                engine.Step();
                DrawDemo(*window);
                // Fixed 60 frames per second whether or not the display syncs.
                nextFrame += frameLength;
                if (nextFrame < Clock::now()) nextFrame = Clock::now();
                std::this_thread::sleep_until(nextFrame);
            } else {
                engine.Step();
            }
        }
        if (headless && frameLimit == kHeadlessFrameLimit && engine.FrameCount() >= frameLimit) {
            Log::Error("The demo did not finish within {0} frames", frameLimit);
            status = 1;
        }
        engine.RemoveLogSink(&sink);
        window.reset();
    }
    if (logStream != stdout) std::fclose(logStream);
    return status;
}
