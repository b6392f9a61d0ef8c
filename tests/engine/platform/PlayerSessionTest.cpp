#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/EngineTypes.h"
#include "engine/platform/PlayerSession.h"
#include "engine/platform/PngImage.h"
#include "engine/testing/TestRun.h"

namespace simmer {
namespace {

namespace fs = std::filesystem;
using Ending = PlayerSession::Ending;
using Phase = PlayerSession::Phase;

constexpr const char* kPersistent =
    R"({ "objects": [ { "name": "Camera", "components": [ { "class": "Camera" } ] } ] })";

// A content folder of one persistent scene, and a scratch folder for scripts and sound. Each
// case is a run of its own.
class PlayerSessionTest : public ::testing::Test {
public:
    fs::path folder = fs::temp_directory_path() / ("simmer-session-" + std::to_string(getpid()));

    PlayerSessionTest() {
        fs::create_directories(folder / "content/scenes");
        Write("content/scenes/Persistent.scene.json", kPersistent);
    }
    ~PlayerSessionTest() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path file = folder / name;
        std::ofstream(file) << text;
        return file;
    }

    // A headless run of the script (none when empty) that writes its sound.
    PlayerSession::Settings Headless(const std::string& script) {
        PlayerSession::Settings settings;
        settings.content = folder / "content";
        settings.width = 54;
        settings.height = 96;
        if (!script.empty()) settings.script = Write("play.script", script).string();
        settings.audioOut = (folder / "sound.wav").string();
        return settings;
    }
};

// Whatever ends the run, the same teardown: nothing of the session left in the engine, the
// sound written, and the engine able to go on without it.
TEST_F(PlayerSessionTest, EveryEndingTearsDownInOnePlace) {
    struct Case {
        const char* name;
        const char* script;
        long frames;
        long maxScriptFrames;
        bool quitAfterFirstFrame;
        Ending ending;
        int status;
    };
    const Case cases[] = {
        {"script ends", "wait 0.1\n", -1, 0, false, Ending::PlayEnded, 0},
        {"script quits", "wait 0.05\nquit\nwait 5\n", -1, 0, false, Ending::PlayEnded, 0},
        {"script fails", "wait-log \"never said\" 0.1\n", -1, 0, false, Ending::PlayFailed, 1},
        {"script cut off", "wait 5\n", -1, 10, false, Ending::CutOff, 1},
        {"frame limit", "wait 5\n", 4, 0, false, Ending::FrameLimit, 0},
        {"game quits", "wait 5\n", -1, 0, true, Ending::Quit, 0},
        {"nothing plays", "", 3, 0, false, Ending::FrameLimit, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TestRun caseRun;
        RegisterEngineTypes();
        PlayerSession::Settings settings = Headless(c.script);
        settings.frames = c.frames;
        settings.maxScriptFrames = c.maxScriptFrames;
        fs::remove(settings.audioOut);
        int status = -1;
        {
            PlayerSession session(caseRun.engine(), settings);
            ASSERT_EQ(session.Start(), 0) << session.Failure();
            EXPECT_TRUE(session.IsOpen());
            EXPECT_TRUE(caseRun.engine().renderPhase);
            if (c.quitAfterFirstFrame) {
                ASSERT_TRUE(session.Frame());
                Application::Quit();
            }
            long frames = 0;
            while (session.Frame()) ASSERT_LT(++frames, 1000);
            EXPECT_FALSE(session.Frame()) << "an ended run plays no more frames";
            status = session.Finish();
            EXPECT_EQ(session.HowItEnded(), c.ending);
            EXPECT_FALSE(session.IsOpen());
            EXPECT_FALSE(caseRun.engine().renderPhase) << "the display is gone: nothing may draw on it";
            EXPECT_EQ(session.Finish(), status) << "finishing again changes nothing";
        }
        EXPECT_EQ(status, c.status);
        EXPECT_TRUE(fs::is_regular_file(settings.audioOut)) << "the sound is written however the run ended";
        // The script's log sink went with it (a sanitizer run sees one left behind), and the
        // engine runs on.
        Log::Info("after the session");
        caseRun.Step(2);
    }
}

// A run refused before its first frame has loaded nothing, left no file, and is closed.
TEST_F(PlayerSessionTest, RefusedRunsCloseBeforeAnyFrame) {
    struct Case {
        const char* name;
        void (*change)(PlayerSession::Settings&, const fs::path& folder);
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"no content", [](auto& s, const fs::path& f) { s.content = f / "none"; }, 2, "does not exist"},
        {"a script that does not parse", [](auto& s, const fs::path&) { std::ofstream(s.script) << "jump\n"; }, 2,
         "play.script:1"},
        {"a missing microphone file", [](auto& s, const fs::path& f) { s.mic = (f / "none.wav").string(); }, 2,
         "there is no such file"},
        {"a sound that cannot be written",
         [](auto& s, const fs::path& f) { s.audioOut = (f / "no/sound.wav").string(); }, 1,
         "cannot write the sound to"},
        {"a persistent scene that is not JSON",
         [](auto&, const fs::path& f) {
             std::ofstream(f / "content/scenes/Persistent.scene.json") << "{ \"objects\": [";
         },
         2, "Persistent.scene.json' is not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TestRun caseRun;
        RegisterEngineTypes();
        caseRun.ExpectError("scenes/Persistent.scene.json: /: the file is not valid JSON*");
        PlayerSession::Settings settings = Headless("wait 1\n");
        c.change(settings, folder);
        PlayerSession session(caseRun.engine(), settings);
        EXPECT_EQ(session.Start(), c.status);
        EXPECT_EQ(session.Finish(), c.status) << "finishing a refused run keeps its status";
        EXPECT_NE(session.Failure().find(c.says), std::string::npos) << session.Failure();
        EXPECT_FALSE(session.IsOpen());
        EXPECT_FALSE(session.Frame());
        EXPECT_FALSE(caseRun.engine().renderPhase);
        EXPECT_EQ(SceneManager::SceneCount(), 0u) << "nothing was loaded";
        EXPECT_FALSE(fs::exists(settings.audioOut)) << "checking that the sound can be written leaves no file";
        Write("content/scenes/Persistent.scene.json", kPersistent);
    }
}

// Screenshots are written off the frame, and the run waits for them however it ends: a
// picture taken in the last frame is there in full, and one whose file takes no bytes fails
// the run at the line that took it, as a picture that cannot be written at once does.
TEST_F(PlayerSessionTest, ARunEndsOnceItsScreenshotsAreWritten) {
    fs::create_symlink("/dev/full", folder / "full.png");
    const std::string shot = (folder / "last.png").string();
    const std::string full = (folder / "full.png").string();
    const std::string plain = Write("plain", "a file, not a folder").string() + "/shot.png";
    struct Case {
        std::string name;
        std::string script;
        bool finished;    // ended by Finish, else only closed
        std::string failure;  // what the run says, empty when it plays well
    };
    const std::vector<Case> cases = {
        {"played to its end", "wait 0.02\nscreenshot " + shot + "\n", true, ""},
        {"quit after it", "screenshot " + shot + "\nquit\nwait 1\n", true, ""},
        {"closed without finishing", "wait 0.02\nscreenshot " + shot + "\nwait 1\n", false, ""},
        {"its file takes no bytes", "screenshot " + shot + "\nscreenshot " + full + "\n", true,
         ":2: screenshot: " + full + ": the file could not be written"},
        {"no file can be made", "screenshot " + shot + "\nscreenshot " + plain + "\n", true,
         ":2: screenshot: " + plain + ": the file could not be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove(shot, ignored);
        testing::TestRun run;
        RegisterEngineTypes();
        PlayerSession::Settings settings = Headless(c.script);
        settings.width = 540;
        settings.height = 960;
        PlayerSession session(run.engine(), settings);
        ASSERT_EQ(session.Start(), 0) << session.Failure();
        if (c.finished) {
            while (session.Frame()) {
            }
            EXPECT_EQ(session.Finish(), c.failure.empty() ? 0 : 1);
            EXPECT_EQ(session.HowItEnded(), c.failure.empty() ? Ending::PlayEnded : Ending::PlayFailed);
        } else {
            for (int frame = 0; frame < 3; ++frame) session.Frame();
            session.Close();
        }
        if (c.failure.empty()) {
            EXPECT_EQ(session.Failure(), "");
        } else {
            EXPECT_TRUE(session.Failure().ends_with(c.failure)) << session.Failure();
        }
        std::string error;
        auto read = PngImage::Read(shot, error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->width, 540);
        EXPECT_EQ(read->height, 960);
    }
}

// The phases run in their order, each frame, and only frames a screenshot reads are drawn.
TEST_F(PlayerSessionTest, FramesRunTheirPhasesInOrder) {
    testing::TestRun run;
    RegisterEngineTypes();
    PlayerSession::Settings settings = Headless("wait 0.02\nscreenshot shot.png\nwait 0.02\n");
    settings.writeScreenshots = false;
    std::vector<Phase> phases;
    settings.timed = [&phases](Phase phase, double) { phases.push_back(phase); };
    PlayerSession session(run.engine(), settings);
    ASSERT_EQ(session.Play(), 0) << session.Failure();
    const std::vector<Phase> start{Phase::OpenContent, Phase::OpenDisplay, Phase::OpenSound, Phase::OpenPlay,
                                   Phase::LoadFirstScene};
    ASSERT_GT(phases.size(), start.size());
    EXPECT_EQ(std::vector<Phase>(phases.begin(), phases.begin() + 5), start);
    const std::vector<Phase> frame{Phase::ReadEvents, Phase::FeedPlay,    Phase::MovePhone,
                                   Phase::StepGame,   Phase::TakePicture, Phase::Present};
    EXPECT_EQ(std::vector<Phase>(phases.begin() + 5, phases.begin() + 11), frame);
    EXPECT_EQ(std::count(phases.begin(), phases.end(), Phase::Draw), 1) << "one frame drawn, for the screenshot";
}

// A screenshot asked for by code, between frames: the next frame alone is drawn, and its
// picture written by the time the run ends; one that cannot be written is logged as an error.
TEST_F(PlayerSessionTest, ScreenshotAskedBetweenFramesIsTheNextFrames) {
    testing::TestRun run;
    RegisterEngineTypes();
    PlayerSession::Settings settings = Headless("");
    settings.frames = 5;
    int draws = 0;
    settings.timed = [&draws](Phase phase, double) { draws += phase == Phase::Draw; };
    PlayerSession session(run.engine(), settings);
    ASSERT_EQ(session.Start(), 0) << session.Failure();
    ASSERT_TRUE(session.Frame());
    EXPECT_EQ(draws, 0);
    const fs::path shot = folder / "asked.png";
    session.TakeScreenshot(shot);
    ASSERT_TRUE(session.Frame());
    ASSERT_TRUE(session.Frame());
    EXPECT_EQ(draws, 1);
    const fs::path unwritable = Write("plain", "") / "asked.png";  // in a folder that is a file
    run.ExpectError(unwritable.string() + ": the file could not be written");
    session.TakeScreenshot(unwritable);
    ASSERT_TRUE(session.Frame());
    EXPECT_EQ(session.Finish(), 0);
    std::string error;
    auto read = PngImage::Read(shot, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width, 54);
    EXPECT_EQ(read->height, 96);
    EXPECT_TRUE(run.Logged(unwritable.string() + ": the file could not be written"));
}

}  // namespace
}  // namespace simmer
