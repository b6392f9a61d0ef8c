#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlayerSession.h"
#include "game/GameTypes.h"
#include "game/framework/SceneController.h"

using namespace simmer;

namespace {

// The folder the player's own file is in, where the build puts what the player reads.
std::filesystem::path PlayerFolder(const char* argv0) {
    // The link names the running file itself, however it was started: for "/games/simmer/player"
    // the result is "/games/simmer". Where it cannot be read, the path is built from `argv0` and
    // the current directory. Both calls report through `error` instead of throwing.
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) self = std::filesystem::absolute(argv0, error);
    return self.parent_path();
}

// Where the player's progress is kept between runs: the folder asked for, else, for a person
// playing in a window, the user's data folder; a test's or a tool's run keeps none.
std::filesystem::path SaveFolder(const Options& options) {
    if (options.fresh) return {};
    if (!options.saveDir.empty()) return options.saveDir;
    if (options.headless || !options.script.empty() || options.monkeySeconds > 0) return {};
    // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        return std::filesystem::path(data) / "simmer";
    }
    if (const char* home = std::getenv("HOME"); home && *home == '/') {
        return std::filesystem::path(home) / ".local" / "share" / "simmer";
    }
    std::fputs("simmer: no data folder (neither XDG_DATA_HOME nor HOME is set): the progress lasts this run only\n",
               stderr);
    return {};
}

PlayerSession::Settings SessionSettings(const Options& options, const char* argv0) {
    const std::filesystem::path builtInContent = SIMMER_CONTENT_DIR;
    PlayerSession::Settings settings;
    settings.content = options.contentDir.empty() ? builtInContent : std::filesystem::path(options.contentDir);
    // The content's own font first, then the one the player was built with.
    settings.fonts = {builtInContent / "fonts"};
    settings.rasters =
        options.rasters.empty() ? PlayerFolder(argv0) / "rasters" : std::filesystem::path(options.rasters);
    settings.scene = options.scene;
    settings.startScene = &SceneController::StartWith;
    settings.window = !options.headless;
    // Off screen nobody looks at a frame unless a screenshot reads it: the rest are not drawn.
    settings.drawing = options.drawEveryFrame ? PlayerSession::Drawing::EveryFrame : PlayerSession::Drawing::Wanted;
    settings.width = options.width;
    settings.height = options.height;
    settings.volume = options.volume;
    settings.audioOut = options.audioOut;
    settings.mic = options.mic;
    settings.saveFolder = SaveFolder(options);
    settings.script = options.script;
    settings.monkeySeconds = options.monkeySeconds;
    settings.hopFrames = static_cast<long>(std::lround(options.hopSeconds * 60));
    settings.hopScenes = {"Title", "WorldMap"};
    settings.hopTo = &SceneController::SwitchTo;
    settings.memoryLog = options.memoryLog;
    settings.seed = options.seed;
    settings.frames = options.frames;
    settings.maxScriptFrames = options.maxScriptFrames;
    settings.failuresToLog = !options.logFile.empty();
    return settings;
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
        RegisterGameTypes();
        {
            PlayerSession session(engine, SessionSettings(options, argv[0]));
            status = options.validate ? session.Validate() : session.Play();
        }
        engine.RemoveLogSink(&sink);
    }
    if (logStream != stdout) std::fclose(logStream);
    return status;
}
