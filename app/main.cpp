#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "app/Options.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentLoader.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/Monkey.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/platform/VirtualPhone.h"
#include "engine/render/PictureFile.h"
#include "engine/render/Renderer2D.h"
#include "game/GameTypes.h"
#include "game/framework/SceneController.h"
#include "game/framework/SceneData.h"

using namespace simmer;

namespace {

constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;
// Headless runs without a script stop here at the latest: nothing plays them, so they cannot hang CI.
constexpr long kHeadlessFrameLimit = 60 * 120;
// The scene that stays loaded for the whole run and switches the content scenes.
const std::string kPersistentScene = "Persistent";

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

// The folder the player's own file is in, where the build puts what the player reads.
std::filesystem::path PlayerFolder(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) self = std::filesystem::absolute(argv0, error);
    return self.parent_path();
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

    int status = 0;
    {
        EngineOptions engineOptions;
        engineOptions.seed = options.seed;
        Engine engine(engineOptions);
        engine.AddLogSink(&sink);
        InstallEngineSystems(engine);
        Screen::SetSize(kScreenWidth, kScreenHeight);

        // A run that cannot start is refused before its first frame, with status 2.
        auto refuse = [&](const std::string& message) {
            std::fprintf(stderr, "simmer: %s\n", message.c_str());
            if (logStream != stdout) Log::Error("{0}", message);
            engine.RemoveLogSink(&sink);
            if (logStream != stdout) std::fclose(logStream);
            return 2;
        };

        RegisterGameTypes();
        const std::filesystem::path builtInContent = SIMMER_CONTENT_DIR;
        const std::filesystem::path content =
            options.contentDir.empty() ? builtInContent : std::filesystem::path(options.contentDir);
        std::error_code fsError;
        if (!std::filesystem::exists(content, fsError)) {
            return refuse("the content folder '" + content.string() + "' does not exist");
        }
        if (!std::filesystem::is_directory(content, fsError)) {
            return refuse("--content '" + content.string() + "' is a file, not a folder");
        }
        AssetDatabase::SetContentRoot(content);
        ContentLoader::InstallSceneSource();
        PictureFile::UseBakedFolder(options.rasters.empty() ? (PlayerFolder(argv[0]) / "rasters").string()
                                                            : options.rasters);

        if (options.validate) {
            int errors = ContentLoader::ValidateContent();
            Log::Info("Validation found {0} error(s)", errors);
            engine.RemoveLogSink(&sink);
            if (logStream != stdout) std::fclose(logStream);
            return errors == 0 ? 0 : 1;
        }

        if (ContentLoader::SceneFiles().empty()) {
            return refuse("the content folder '" + content.string() + "' has no scenes (scenes/<Name>.scene.json)");
        }
        if (!SceneManager::CanLoadScene(kPersistentScene)) {
            return refuse("the content folder '" + content.string() + "' has no " + kPersistentScene +
                          " scene to start from");
        }
        if (!options.scene.empty()) {
            if (options.scene == kPersistentScene) {
                return refuse("--scene " + options.scene +
                              ": that is the scene that stays loaded for the whole run; name a content scene");
            }
            if (!SceneManager::CanLoadScene(options.scene)) {
                return refuse("--scene " + options.scene + ": there is no scene of that name in '" +
                              (content / "scenes").string() + "'");
            }
        }

        Display::Settings settings;
        settings.logicalWidth = kScreenWidth;
        settings.logicalHeight = kScreenHeight;
        settings.width = options.width;
        settings.height = options.height;
        std::unique_ptr<Display> display;
        if (!options.headless) {
            display = Display::OpenWindow(settings);
            if (!display) Log::Info("No window could be opened; running headless");
        }
        if (!display) display = Display::OpenHeadless(settings);
        if (!display) {
            engine.RemoveLogSink(&sink);
            if (logStream != stdout) std::fclose(logStream);
            return 1;
        }
        const bool headless = display->IsHeadless();
        // The content's own font first, then the one the player was built with.
        display->Renderer().SetFontFolders({content / "fonts", builtInContent / "fonts"});
        // A scene's baked pictures are read as the switch to it begins (SceneManager::PrepareScene).
        // Off screen nobody looks at a frame unless a screenshot reads it: the rest are not drawn.
        const bool drawEveryFrame = !headless || options.drawEveryFrame;
        bool drawThisFrame = drawEveryFrame;
        engine.renderPhase = [&display, &drawThisFrame] {
            if (drawThisFrame) display->Renderer().DrawFrame();
        };

        // Sound: the device on the desktop; headless, the mix is only kept when it is written out.
        AudioMixer::SetVolume(options.volume);
        if (!headless) {
            std::string why;
            if (!AudioMixer::OpenDevice(why)) Log::Info("No sound device ({0}); playing silently", why);
        }
        if (!options.audioOut.empty()) AudioMixer::StartRecording();
        // The microphone: a file when one is named, else the recording device on the desktop,
        // else a virtual one that hears what scripts blow and hum into it.
        if (!options.mic.empty()) {
            std::string why;
            if (!Microphone::FeedFile(options.mic, why)) {
                engine.renderPhase = nullptr;
                display.reset();
                return refuse("--mic " + options.mic + ": " + why);
            }
        } else if (!headless && !Microphone::UseDevice()) {
            Log::Info("No microphone; blowing is heard only from scripts");
        }

        VirtualPhone phone;
        std::unique_ptr<ScriptRunner> script;
        if (!options.script.empty()) {
            script = ScriptRunner::Load(
                options.script, phone,
                [&display](const std::string& file, std::string& why) { return display->SaveScreenshot(file, why); },
                error);
            if (!script) {
                std::fprintf(stderr, "simmer: %s\n", error.c_str());
                if (logStream != stdout) Log::Error("{0}", error);
                engine.RemoveLogSink(&sink);
                display.reset();
                if (logStream != stdout) std::fclose(logStream);
                return 2;
            }
            engine.AddLogSink(script.get());
        } else if (options.monkeySeconds > 0) {
            script = std::make_unique<ScriptRunner>(
                "monkey",
                MonkeyPlay(options.seed, options.monkeySeconds,
                           {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}),
                phone,
                [&display](const std::string& file, std::string& why) { return display->SaveScreenshot(file, why); },
                options.seed);
            engine.AddLogSink(script.get());
        }

        engine.LoadSceneNow(kPersistentScene);
        if (!options.scene.empty()) {
            if (auto* controller = FindInScenes<SceneController>()) {
                auto* start = Assets::Create<SceneData>("StartScene");
                start->SceneName = options.scene;
                controller->sceneDataToLoad = start;
            } else {
                if (script) engine.RemoveLogSink(script.get());
                engine.renderPhase = nullptr;
                display.reset();
                return refuse("--scene " + options.scene + ": the " + kPersistentScene +
                              " scene has no SceneController to load it");
            }
        }

        long frameLimit = options.frames;
        if (frameLimit < 0 && headless && !script) frameLimit = kHeadlessFrameLimit;
        // A script that never ends (a long wait, a loop of waits) is cut off and fails.
        const long scriptLimit = script ? options.maxScriptFrames : 0;
        bool scriptCutOff = false;
        using Clock = std::chrono::steady_clock;
        const auto frameLength = std::chrono::microseconds(16667);
        auto nextFrame = Clock::now();
        while (!Application::IsQuitRequested() && (frameLimit < 0 || engine.FrameCount() < frameLimit)) {
            if (!display->PumpEvents(phone)) break;
            if (script) {
                script->BeforeFrame();
                if (script->Done()) break;
                if (scriptLimit > 0 && engine.FrameCount() >= scriptLimit) {
                    scriptCutOff = true;
                    break;
                }
            }
            drawThisFrame = drawEveryFrame || (script && script->PictureWanted());
            phone.Update(1.0f / 60.0f);
            display->Renderer().tiltIndicator = {phone.Tilted() || phone.Shaking(), phone.Gravity(), phone.Rest(),
                                                 phone.ShakeShare(), phone.FlipShare()};
            engine.Step();
            if (script) script->AfterFrame();
            display->Present();
            if (!headless) {
                // Fixed 60 frames per second whether or not the display syncs.
                nextFrame += frameLength;
                if (nextFrame < Clock::now()) nextFrame = Clock::now();
                std::this_thread::sleep_until(nextFrame);
            }
        }
        if (scriptCutOff) {
            const std::string play = options.script.empty() ? "--monkey: the play" : options.script + ": the script";
            const std::string message = play + " did not end within " +
                                        std::to_string(scriptLimit) + " frames (--max-frames 0 lifts the limit)";
            std::fprintf(stderr, "simmer: %s\n", message.c_str());
            if (logStream != stdout) Log::Error("{0}", message);
            status = 1;
        } else if (script && script->Failed()) {
            std::fprintf(stderr, "simmer: %s\n", script->Failure().c_str());
            if (logStream != stdout) Log::Error("{0}", script->Failure());
            status = 1;
        } else if (!script && headless && frameLimit == kHeadlessFrameLimit && engine.FrameCount() >= frameLimit) {
            Log::Info("Headless run without a script: stopped after {0} frames", frameLimit);
        }
        if (!options.audioOut.empty()) {
            std::string why;
            if (!AudioMixer::WriteRecording(options.audioOut, why)) {
                const std::string message = "cannot write the sound to '" + options.audioOut + "': " + why;
                std::fprintf(stderr, "simmer: %s\n", message.c_str());
                if (logStream != stdout) Log::Error("{0}", message);
                status = 1;
            }
        }
        if (script) engine.RemoveLogSink(script.get());
        engine.RemoveLogSink(&sink);
        engine.renderPhase = nullptr;
        display.reset();
    }
    if (logStream != stdout) std::fclose(logStream);
    return status;
}
