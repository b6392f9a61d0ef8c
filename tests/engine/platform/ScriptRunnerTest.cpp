/*
 * Plays scripts through a `ScriptRunner` inside a test engine and checks what reaches the game:
 * touches, keys, gravity, microphone samples, log lines and screenshots. The fixture parses a
 * text, hands the commands to a runner together with a simulated phone, and registers that runner
 * as a log sink so that it can see what is logged. A frame is played in a fixed order:
 * `BeforeFrame`, the phone's update, the engine's step, `AfterFrame`. What finger 0 did is then
 * noted in `frames`, and most expectations are stated as indices into that list at 60 frames a
 * second. One test looks at the command lists `MonkeyPlay` makes, without playing them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/Monkey.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/platform/VirtualPhone.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestRun.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace simmer {
namespace {

// What finger 0 did in one frame.
struct Frame {
    // While this is false, `phase` and `position` keep their defaults and say nothing about the
    // frame.
    bool touching = false;
    TouchPhase phase = TouchPhase::Held;
    Vec2 position;
};

class ScriptRunnerTest : public ::testing::Test {
public:
    // Declared first, so it is destroyed last: the runner and the phone go while the engine still
    // exists.
    testing::TestRun run{InstallEngineSystems};
    Scene& scene = run.NewScene();
    VirtualPhone phone;
    std::vector<std::string> screenshots;
    // Set to false to make the screenshot callback refuse each picture with "disk full".
    bool screenshotWorks = true;
    std::unique_ptr<ScriptRunner> runner;
    std::vector<Frame> frames;  // frames[0] is the first frame played

    // The engine outlives the runner here and was given a plain pointer to it, so the sink has to
    // be taken out before the runner is destroyed.
    ~ScriptRunnerTest() override {
        if (runner) run.engine().RemoveLogSink(runner.get());
    }

    // A fatal assertion in a helper leaves the helper, not the test that called it. After a script
    // that does not parse, `Start` is not reached and the runner from before, or none, is still in
    // place.
    void Load(const std::string& text, std::uint32_t seed = 0) {
        std::vector<ScriptCommand> commands;
        std::string error;
        ASSERT_TRUE(ScriptCommand::ParseScript(text, "test.script", commands, error)) << error;
        Start(std::move(commands), seed);
    }

    void Start(std::vector<ScriptCommand> commands, std::uint32_t seed = 0) {
        // The old runner must leave the engine's sinks before the assignment below destroys it.
        // Some tests have already taken it out themselves, so the same sink may be removed twice.
        if (runner) run.engine().RemoveLogSink(runner.get());
        // A fixture may play several scripts in a row; clearing here makes index 0 the first frame
        // of the new one. `screenshots` is not cleared, so a test that needs it empty does that
        // itself.
        frames.clear();
        runner = std::make_unique<ScriptRunner>(
            "test.script", std::move(commands), phone,
            [this](const std::string& file, std::string& why) {
                // Noted before the outcome is decided, so the list also holds the names of
                // pictures that were refused.
                screenshots.push_back(file);
                if (!screenshotWorks) why = "disk full";
                return screenshotWorks;
            },
            seed);
        run.engine().AddLogSink(runner.get());
    }

    // One frame the way the player runs it.
    void Frame1() {
        // The runner acts first so that the touches and keys it sets are there for the phone's
        // update and the engine's step of the same frame. Input is read after the step and so
        // shows what the game saw in it. Nothing here asks whether the script is done, so frames
        // can also be played past its end.
        runner->BeforeFrame();
        phone.Update(1.0f / 60);
        run.Step();
        runner->AfterFrame();
        Frame f;
        if (Input::TouchCount() > 0) {
            f.touching = true;
            f.phase = Input::TouchAt(0).phase;
            f.position = Input::TouchAt(0).position;
        }
        frames.push_back(f);
    }

    // Plays until the script is done (or the limit); returns the frames played.
    int PlayToEnd(int limit = 2000) {
        int played = 0;
        while (played < limit) {
            runner->BeforeFrame();
            // Asked after `BeforeFrame`, because that call is where the runner finds that no
            // command is left. The frame is then neither played nor counted, which is why a tap
            // gives exactly 2.
            if (runner->Done()) break;
            phone.Update(1.0f / 60);
            run.Step();
            runner->AfterFrame();
            Frame f;
            if (Input::TouchCount() > 0) f = {true, Input::TouchAt(0).phase, Input::TouchAt(0).position};
            frames.push_back(f);
            ++played;
        }
        return played;
    }

    std::vector<std::size_t> FramesIn(TouchPhase phase) const {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            // `touching` has to be checked too, since a frame without a finger has the default
            // phase `Held` and would otherwise be found under it.
            if (frames[i].touching && frames[i].phase == phase) found.push_back(i);
        }
        return found;
    }

    // With anchors and origin at zero the offset is the lower left corner, measured from that of
    // the parent. A box {100, 200, 300, 100} directly in the canvas therefore has its centre at
    // (250, 250), the point a script presses.
    SceneObject* UiBox(const char* name, Rect rect, SceneObject* parent) {
        SceneObject* object = scene.CreateObject(name, parent);
        auto* r = object->AddComponent<UiRect>();
        r->anchorFrom = r->anchorTo = {0, 0};
        r->origin = {0, 0};
        r->offset = {rect.x, rect.y};
        r->size = {rect.width, rect.height};
        return object;
    }
};

TEST_F(ScriptRunnerTest, TapPressesInOneFrameAndReleasesInTheNext) {
    Load("tap 100 200");
    EXPECT_EQ(PlayToEnd(), 2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].phase, TouchPhase::Began);
    EXPECT_EQ(frames[0].position, (Vec2{100, 200}));
    EXPECT_EQ(frames[1].phase, TouchPhase::Ended);
    EXPECT_FALSE(runner->Failed());
}

TEST_F(ScriptRunnerTest, BlowAndHumSoundIntoTheMicrophoneForTheirTime) {
    AudioClip* recording = Microphone::Start(true, 1, kAudioRate);
    ASSERT_NE(recording, nullptr);
    Load("blow 0.5\nhum 1000 0.25");
    // Half a second and a quarter make 0.75 s, which is 45 frames.
    EXPECT_EQ(PlayToEnd(), 45);
    const std::vector<float>& heard = recording->samples;
    // The root mean square of the samples from `from` up to but not including `to`, a measure of
    // loudness that does not depend on the length of the range.
    auto rms = [&](std::size_t from, std::size_t to) {
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(heard[i]) * heard[i];
        return std::sqrt(sum / static_cast<double>(to - from));
    };
    // At 48000 samples a second the blow fills samples 0 to 24000 and the hum 24000 to 36000. The
    // rest of the one-second recording must stay exactly zero.
    EXPECT_NEAR(rms(0, 24000), 0.05, 0.002);
    // The hum: a sine of 1000 Hz, so 48 samples later it is where it was.
    EXPECT_NEAR(heard[24000 + 100], heard[24000 + 148], 1e-4);
    EXPECT_GT(rms(24000, 36000), 0.03);
    EXPECT_EQ(rms(36000, 48000), 0.0);
}

// As with the blow key: what a script blows or hums while nothing records is not heard
// later, and nothing piles up however long it goes on.
TEST_F(ScriptRunnerTest, BlowAndHumAreHeardOnlyWhileSomethingRecords) {
    for (const char* line : {"blow 1", "hum 440 1"}) {
        SCOPED_TRACE(line);
        // Makes sure that nothing records when the script begins, also on the second pass, where
        // the recording of the first is still open.
        Microphone::End();
        Load(line);
        std::size_t mostQueued = 0;
        for (int frame = 0; frame < 30; ++frame) {
            Frame1();
            mostQueued = std::max(mostQueued, Microphone::FeedQueued());
        }
        EXPECT_EQ(mostQueued, 0u);
        // Half way through, something starts to listen: it hears the second half only.
        AudioClip* recording = Microphone::Start(true, 2, kAudioRate);
        ASSERT_NE(recording, nullptr);
        // Thirty of these frames finish the sound, the other thirty are silence, so the end of the
        // sound lies near sample 24000 of the new recording.
        for (int frame = 0; frame < 60; ++frame) {
            Frame1();
            mostQueued = std::max(mostQueued, Microphone::FeedQueued());
        }
        EXPECT_TRUE(runner->Done());
        // One frame at 48000 samples a second is 48000 / 60 = 800 samples. More than that would
        // mean that sound from an earlier frame was still waiting.
        EXPECT_LE(mostQueued, 800u);  // a frame's worth
        EXPECT_EQ(Microphone::FeedQueued(), 0u);
        const std::vector<float>& heard = recording->samples;
        auto rms = [&](std::size_t from, std::size_t to) {
            double sum = 0;
            for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(heard[i]) * heard[i];
            return std::sqrt(sum / static_cast<double>(to - from));
        };
        // The two ranges keep 1000 samples clear of the point where the sound stops, so the test
        // does not hang on the exact sample.
        EXPECT_GT(rms(0, 23000), 0.04);
        EXPECT_EQ(rms(25000, 48000), 0.0);
    }
    // Ends the second recording, so that it does not run on into another test.
    Microphone::End();
}

// Each of the three commands takes one frame, and `release` moves the finger to its own point as
// it lifts: the last position is (40, 50), not that of the move.
TEST_F(ScriptRunnerTest, PressMoveAndReleaseTakeAFrameEach) {
    Load("press 10 10\nmove 20 30\nrelease 40 50");
    PlayToEnd();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].phase, TouchPhase::Began);
    EXPECT_EQ(frames[1].phase, TouchPhase::Moved);
    EXPECT_EQ(frames[1].position, (Vec2{20, 30}));
    EXPECT_EQ(frames[2].phase, TouchPhase::Ended);
    EXPECT_EQ(frames[2].position, (Vec2{40, 50}));
}

TEST_F(ScriptRunnerTest, WaitsRunInGameTime) {
    Load("wait 0.5\ntap 1 1");
    PlayToEnd();
    auto began = FramesIn(TouchPhase::Began);
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0], 30u);  // thirty frames of 1/60 s, then the press
}

TEST_F(ScriptRunnerTest, SwipeMovesSteadilyToItsEndAndReleasesThere) {
    Load("swipe 0 100 600 100 0.25");
    PlayToEnd();
    ASSERT_EQ(FramesIn(TouchPhase::Began), std::vector<std::size_t>{0});
    auto moved = FramesIn(TouchPhase::Moved);
    ASSERT_GE(moved.size(), 10u);
    for (std::size_t i = 1; i < moved.size(); ++i)
        EXPECT_GT(frames[moved[i]].position.x, frames[moved[i - 1]].position.x);
    // The last move has to land on the end itself, not merely near it, and the finger lifts one
    // frame later. A release without that move could leave a game short of the full distance.
    EXPECT_EQ(frames[moved.back()].position, (Vec2{600, 100}));
    auto ended = FramesIn(TouchPhase::Ended);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], moved.back() + 1);
    // A quarter of a second is 15 frames. Two frames are allowed either way for the press and the
    // release at the ends of the motion.
    EXPECT_NEAR(static_cast<double>(ended[0]) / 60, 0.25, 2.0 / 60);
}

TEST_F(ScriptRunnerTest, CircleTurnsTheWayItIsAskedAndComesBackToItsStart) {
    struct Case {
        const char* line;
        bool downFirst;  // from the rightmost point, clockwise goes down (y is up)
    };
    for (const Case& c : {Case{"circle 500 500 100 1 0.5 cw", true}, Case{"circle 500 500 100 1 0.5 ccw", false},
                          Case{"circle 500 500 100 1 0.5", false}}) {
        SCOPED_TRACE(c.line);
        frames.clear();
        Load(c.line);
        PlayToEnd();
        ASSERT_EQ(frames.front().phase, TouchPhase::Began);
        // The finger goes down at the rightmost point, centre x plus radius: 500 + 100. The first
        // move away from there then shows which way the circle turns.
        EXPECT_NEAR(frames.front().position.x, 600, 1e-3);
        auto moved = FramesIn(TouchPhase::Moved);
        ASSERT_FALSE(moved.empty());
        EXPECT_EQ(frames[moved.front()].position.y < 500, c.downFirst);
        // Each point of the way must lie one radius from the centre, so straight cuts across the
        // circle are caught. The two checks after it ask that one full turn closes at (600, 500).
        for (std::size_t i : moved) EXPECT_NEAR(Vec2::Distance(frames[i].position, {500, 500}), 100, 1e-2);
        EXPECT_NEAR(frames[moved.back()].position.x, 600, 1e-2);
        EXPECT_NEAR(frames[moved.back()].position.y, 500, 1e-2);
        run.engine().RemoveLogSink(runner.get());
    }
}

TEST_F(ScriptRunnerTest, WaitLogGoesOnOnceTheLineIsLoggedAndMatchesEachLineOnce) {
    Load("wait-log \"kettle\" 1\ntap 5 5");
    // Frames 0 to 9 pass with nothing logged. The line then arrives between two frames, and the
    // press comes in frame 10, the very next one: going on costs no extra frame.
    for (int i = 0; i < 10; ++i) Frame1();
    EXPECT_TRUE(FramesIn(TouchPhase::Began).empty());
    Log::Info("The kettle boiled");
    Frame1();
    EXPECT_EQ(FramesIn(TouchPhase::Began), std::vector<std::size_t>{10});

    frames.clear();
    run.engine().RemoveLogSink(runner.get());
    Load("wait 0.1\nwait-log \"pot\" 1\nwait-log \"pot\" 0.2");
    Log::Info("A pot is on");  // before the first wait-log began: it still counts
    PlayToEnd();
    EXPECT_TRUE(runner->Failed());
    EXPECT_EQ(runner->Failure(), "test.script:3: wait-log: \"pot\" was not logged within 0.2 s");
}

TEST_F(ScriptRunnerTest, WaitLogFailsWhenTheTimeRunsOut) {
    Load("wait-log \"never\" 0.25\ntap 1 1");
    // A quarter of a second is 15 frames; a failure also makes the runner done, which is what ends
    // the loop well short of its limit.
    const int played = PlayToEnd();
    EXPECT_TRUE(runner->Failed());
    EXPECT_EQ(runner->Failure(), "test.script:1: wait-log: \"never\" was not logged within 0.25 s");
    EXPECT_NEAR(played, 15, 1);
    EXPECT_TRUE(FramesIn(TouchPhase::Began).empty());  // nothing after the failure runs
}

TEST_F(ScriptRunnerTest, ObjectPathsLeadToRectangleCentresOrThroughTheCamera) {
    SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    UiBox("Next", {100, 200, 300, 100}, canvas);
    SceneObject* hidden = UiBox("Hidden", {0, 0, 10, 10}, canvas);
    hidden->SetActive(false);
    SceneObject* pot = scene.CreateObject("Pot");
    pot->transform.SetPosition({100, 50});

    struct Case {
        const char* path;
        bool found;
        Vec2 point;
        const char* error;
    };
    // `ScreenPointOf` is called straight on the class, so no script is loaded here. The point is
    // compared only when one is expected, the error only when none is.
    auto check = [](const Case& c) {
        SCOPED_TRACE(c.path);
        Vec2 point;
        std::string error;
        EXPECT_EQ(ScriptRunner::ScreenPointOf(c.path, point, error), c.found);
        if (c.found) {
            EXPECT_NEAR(point.x, c.point.x, 1e-3);
            EXPECT_NEAR(point.y, c.point.y, 1e-3);
        } else {
            EXPECT_EQ(error, c.error);
        }
    };
    // Checked before any camera exists. The object is found, but a place in the world has no place
    // on the screen without a camera, and the error says so instead of calling it missing.
    check({"Pot", false, {}, "\"Pot\" is in the world and no camera is on"});

    SceneObject* cameraObject = scene.CreateObject("Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    const Case cases[] = {
        {"Canvas/Next", true, {250, 250}, ""},
        {"Pot", true, {640, 1010}, ""},  // the camera at the origin shows it one pixel per unit from the centre
        {"Canvas/Missing", false, {}, "no object \"Canvas/Missing\" in the loaded scenes"},
        {"Nowhere/Next", false, {}, "no object \"Nowhere/Next\" in the loaded scenes"},
        {"Canvas/Hidden", false, {}, "\"Canvas/Hidden\" is not active"},
        // Paths are quoted short and escaped, whatever the script holds.
        {"Canvas/\x01Next", false, {}, "no object \"Canvas/\\x01Next\" in the loaded scenes"},
        {"Canvas/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false, {}, "no object \"Canvas/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa... (70 bytes)\" in the loaded scenes"},
    };
    for (const Case& c : cases) check(c);

    // Half the view height makes two pixels of each unit. The pot at (100, 50) is 0 across and 50
    // above the camera at (100, 0), so it shows at (540, 960 + 2 * 50) = (540, 1060).
    camera->viewHalfHeight = 480;  // twice as close
    cameraObject->transform.SetPosition({100, 0});
    check({"Pot", true, {540, 1060}, ""});

    // A second scene is searched too.
    Scene& other = run.NewScene("Other");
    // In line with the camera, and so in the middle of the 1080 by 1920 screen.
    other.CreateObject("Shelf")->transform.SetPosition({100, 0});
    check({"Shelf", true, {540, 960}, ""});
}

TEST_F(ScriptRunnerTest, TapOnAndDragUseTheObjectsPositions) {
    SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    UiBox("Carrot", {0, 0, 100, 100}, canvas);
    UiBox("Pot", {500, 500, 200, 200}, canvas);
    Load(
        "tap-on Canvas/Pot\ndrag Canvas/Carrot Canvas/Pot\npress-on Canvas/Carrot\nwait 0.1\nrelease-on Canvas/Pot\n"
        "tap-on Canvas/Lid");
    PlayToEnd();
    auto began = FramesIn(TouchPhase::Began);
    auto ended = FramesIn(TouchPhase::Ended);
    // The tap, the drag and the separate press make three. The last line names an object that does
    // not exist, and the count shows that no finger goes down for it.
    ASSERT_EQ(began.size(), 3u);
    ASSERT_EQ(ended.size(), 3u);
    // Index 0 is the tap on the pot, 1 the drag from carrot to pot, 2 the press on the carrot let
    // go over the pot. Centres are the corner plus half the size: 500 + 100 for the pot, 0 + 50
    // for the carrot.
    EXPECT_EQ(frames[began[0]].position, (Vec2{600, 600}));
    EXPECT_EQ(frames[began[1]].position, (Vec2{50, 50}));
    EXPECT_EQ(frames[ended[1]].position, (Vec2{600, 600}));
    EXPECT_NEAR(static_cast<double>(ended[1] - began[1]) / 60, ScriptCommand::kDragSeconds, 2.5 / 60);
    EXPECT_EQ(frames[began[2]].position, (Vec2{50, 50}));
    EXPECT_EQ(frames[ended[2]].position, (Vec2{600, 600}));
    EXPECT_EQ(runner->Failure(), "test.script:6: tap-on: no object \"Canvas/Lid\" in the loaded scenes");
}

TEST_F(ScriptRunnerTest, PathsTakeTheFirstActiveOfSameNamedCopiesAndStarForAnyName) {
    SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* left = UiBox("Left", {0, 0, 400, 400}, canvas);
    SceneObject* right = UiBox("Right", {500, 0, 400, 400}, canvas);
    // Pooled copies share a name; only the one in use is active.
    SceneObject* idle = UiBox("Prompt", {0, 0, 100, 100}, left);
    SceneObject* inUse = UiBox("Prompt", {100, 100, 100, 100}, left);
    SceneObject* elsewhere = UiBox("Prompt", {100, 200, 100, 100}, right);
    idle->SetActive(false);
    elsewhere->SetActive(false);
    Vec2 point;
    std::string error;
    ASSERT_TRUE(ScriptRunner::ScreenPointOf("Canvas/Left/Prompt", point, error)) << error;
    // The copy in use and not the idle one made before it, whose centre would be (50, 50).
    EXPECT_EQ(point, (Vec2{150, 150}));
    inUse->SetActive(false);
    elsewhere->SetActive(true);
    ASSERT_TRUE(ScriptRunner::ScreenPointOf("Canvas/*/Prompt", point, error)) << error;
    // Offsets add up through the parents: 500 from the right half, 100 from the prompt and 50 for
    // half its width give 650; 200 + 50 gives 250.
    EXPECT_EQ(point, (Vec2{650, 250}));
    elsewhere->SetActive(false);
    EXPECT_FALSE(ScriptRunner::ScreenPointOf("Canvas/*/Prompt", point, error));
    // Matches that are all switched off give another error than no match at all, which is what the
    // missing lid below gets.
    EXPECT_EQ(error, "\"Canvas/*/Prompt\" is not active");
    EXPECT_FALSE(ScriptRunner::ScreenPointOf("Canvas/*/Lid", point, error));
    EXPECT_EQ(error, "no object \"Canvas/*/Lid\" in the loaded scenes");
}

TEST_F(ScriptRunnerTest, WaitOnHoldsUntilTheObjectIsActiveAndSwipeOnStartsInIt) {
    SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* area = UiBox("Area", {100, 200, 200, 100}, canvas);
    area->SetActive(false);
    Load("wait-on Canvas/Area 1\nswipe-on Canvas/Area right 0.5\nwait-on Canvas/Area 0.2\nwait-on Canvas/Gone 0.2");
    // Thirty frames are half of the one second the first command may wait, so it is still waiting
    // and has not failed.
    for (int i = 0; i < 30; ++i) Frame1();
    EXPECT_TRUE(FramesIn(TouchPhase::Began).empty());
    area->SetActive(true);
    int played = 0;
    // The count of 200 ends the loop should the script never finish. It is raised before the body
    // runs, so `played` is 1 in the first pass.
    while (!runner->Done() && played++ < 200) {
        Frame1();
        if (played == 10) area->SetActive(false);  // the area goes once the swipe is under way
    }
    auto began = FramesIn(TouchPhase::Began);
    auto ended = FramesIn(TouchPhase::Ended);
    ASSERT_EQ(began.size(), 1u);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_GE(began[0], 30u);
    EXPECT_EQ(frames[began[0]].position, (Vec2{200, 250}));
    // The start is the centre of the area, (200, 250), and "right" adds the distance to x alone.
    EXPECT_EQ(frames[ended[0]].position, (Vec2{200 + ScriptCommand::kSwipeOnDistance, 250}));
    EXPECT_NEAR(static_cast<double>(ended[0] - began[0]) / 60, 0.5, 2.5 / 60);
    EXPECT_EQ(runner->Failure(), "test.script:3: wait-on: \"Canvas/Area\" was not active within 0.2 s");
}

TEST_F(ScriptRunnerTest, TapAnyAndDragAnyPressControlsAndCollidersOnScreenOnly) {
    SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    UiBox("Go", {100, 100, 100, 100}, canvas)->AddComponent<Button>();
    UiBox("Carrot", {600, 600, 100, 100}, canvas)->AddComponent<BoxCollider2D>();
    UiBox("Label", {300, 300, 100, 100}, canvas);
    // Four boxes must never be pressed, each for its own reason: the label has neither control nor
    // collider, this button cannot be used, the next one lies at x 5000, past the edge of the
    // screen, and the last is switched off.
    UiBox("Locked", {800, 100, 100, 100}, canvas)->AddComponent<Button>()->interactable = false;
    UiBox("Away", {5000, 100, 100, 100}, canvas)->AddComponent<Button>();
    UiBox("Hidden", {100, 800, 100, 100}, canvas)->AddComponent<Button>();
    // Children are numbered in the order they were made, so 5 is "Hidden". A box added before it
    // in this test moves the number.
    canvas->GetChild(5)->SetActive(false);
    run.Step();

    std::string text;
    for (int i = 0; i < 24; ++i) text += "tap-any\n";
    for (int i = 0; i < 4; ++i) text += "drag-any\n";
    // Loads the same text afresh with the given seed and returns where each press landed, which
    // makes two plays comparable with a plain ==.
    auto play = [&](std::uint32_t seed) {
        Load(text, seed);
        PlayToEnd();
        std::vector<Vec2> pressed;
        for (int frame : FramesIn(TouchPhase::Began)) pressed.push_back(frames[frame].position);
        return pressed;
    };
    const std::vector<Vec2> pressed = play(5);
    // Twenty-four taps and four drags, each with one press.
    ASSERT_EQ(pressed.size(), 28u);
    int onGo = 0;
    for (std::size_t i = 0; i < pressed.size(); ++i) {
        SCOPED_TRACE(i);
        const bool go = pressed[i] == Vec2(150, 150);
        const bool carrot = pressed[i] == Vec2(650, 650);
        // A drag takes hold of something that can be dragged: a collider, not a button.
        EXPECT_TRUE((go && i < 24) || carrot);
        onGo += go;
    }
    // Both bounds matter: together they show that the taps were spread over the button and the
    // collider and did not all go to one of them.
    EXPECT_GT(onGo, 0);
    EXPECT_LT(onGo, 24);
    EXPECT_EQ(play(5), pressed);  // the same seed presses the same things
    EXPECT_NE(play(6), pressed);
}

TEST(MonkeyPlay, TheSameSeedPlaysTheSameForAboutTheTimeAskedAndNeverLeaves) {
    // Turns a play into text so that two can be compared. Kind and numbers are written out, but
    // not keys or words.
    auto describe = [](const std::vector<ScriptCommand>& play) {
        std::string out;
        for (const ScriptCommand& c : play) {
            out += ScriptCommand::NameOf(c.kind);
            for (float n : c.numbers) out += " " + std::to_string(n);
            out += "\n";
        }
        return out;
    };
    const std::vector<ScriptCommand> play = MonkeyPlay(7, 120, {1080, 1920});
    EXPECT_EQ(describe(MonkeyPlay(7, 120, {1080, 1920})), describe(play));
    EXPECT_NE(describe(MonkeyPlay(8, 120, {1080, 1920})), describe(play));
    float seconds = 0;
    std::set<ScriptCommand::Kind> kinds;
    for (const ScriptCommand& c : play) {
        kinds.insert(c.kind);
        // Quitting, or the Escape key below, could end the game before the play is over.
        EXPECT_NE(c.kind, ScriptCommand::Kind::Quit);
        if (c.kind == ScriptCommand::Kind::Key) {
            EXPECT_NE(c.key, Key::Escape);
        }
        if (c.kind == ScriptCommand::Kind::Wait) seconds += c.numbers[0];
        // Both kinds keep their duration in the fifth number: a swipe after its two points, a
        // circle after centre, radius and turns.
        if (c.kind == ScriptCommand::Kind::Swipe || c.kind == ScriptCommand::Kind::Circle) seconds += c.numbers[4];
    }
    EXPECT_GT(seconds, 60);  // most of the time goes to waits and gestures
    EXPECT_LT(seconds, 125);
    EXPECT_GE(kinds.size(), 9u);  // every kind of touch and motion turns up in two minutes
}

TEST_F(ScriptRunnerTest, KeysAreHeldForTheirTimeAndArrowsTipThePhone) {
    Load("key Space 0.25\nkey Left 0.1\nwait 0.1");
    int spaceFrames = 0;
    bool leftTipped = false;
    // The script lasts 0.25 + 0.1 + 0.1 s, about 27 frames; 40 is there so that a script that
    // never ends cannot hang the test.
    for (int i = 0; i < 40 && !runner->Done(); ++i) {
        Frame1();
        if (Input::KeyHeld(Key::Space)) ++spaceFrames;
        if (Input::KeyHeld(Key::Left)) leftTipped = leftTipped || Input::Gravity().x < -0.4f;
    }
    // A quarter of a second at 60 frames a second is 15 frames, give or take one at the edges.
    EXPECT_NEAR(spaceFrames, 15, 1);
    EXPECT_TRUE(leftTipped);
    EXPECT_FALSE(Input::KeyHeld(Key::Left));
    // The wait at the end of the script gives the phone time to swing back after the arrow is let
    // go; without it gravity could still be on its way.
    EXPECT_EQ(Input::Gravity(), phone.Rest());
}

TEST_F(ScriptRunnerTest, TiltHoldsThePostureAndShakeShakesWithoutMovingGravity) {
    Load("tilt 0 0 -1\nwait 0.1\nshake\nwait 0.1");
    float strongest = 0;
    bool postureHeld = true;
    while (!runner->Done()) {
        Frame1();
        // The first frames are left out of both measures, so that gravity from before the tilt is
        // not taken for a posture that was lost.
        if (Time::FrameCount() < 3) continue;
        postureHeld = postureHeld && Input::Gravity() == (Vec3{0, 0, -1});
        // Taking gravity away from the acceleration leaves what the shaking adds, so the size of
        // the shake can be judged whatever the posture.
        strongest = std::max(strongest, (Input::Acceleration() - Input::Gravity()).Length());
    }
    EXPECT_TRUE(postureHeld);
    EXPECT_GT(strongest, 1.5f);
    EXPECT_EQ(Input::Acceleration(), Input::Gravity());  // the shake is over
}

TEST_F(ScriptRunnerTest, FlipAndTheShakeAndFlipKeysMoveThePhoneForTheirTime) {
    struct Case {
        const char* script;
        float seconds;  // the motion's length before the wait after it
        bool turns;     // gravity moves (a flip), or only the acceleration (a shake)
    };
    // A key without a hold time is held for 0 s and does not wait for the motion it starts, so the
    // waits after "key f" and "key q" have to cover the whole of it. Shorter ones would end the
    // script with the phone still moving.
    const Case cases[] = {
        {"flip\nwait 0.1", VirtualPhone::kFlipSeconds, true},
        {"key f\nwait 0.7", VirtualPhone::kFlipSeconds, true},
        {"key q\nwait 0.5", VirtualPhone::kShakeSeconds, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Load(c.script);
        int moving = 0;
        float turned = 0;
        while (!runner->Done()) {
            Frame1();
            if (!phone.Flipping() && !phone.Shaking()) continue;
            ++moving;
            turned = std::max(turned, (Input::Gravity() - phone.Rest()).Length());
        }
        // Counts the frames in which the phone was in motion and compares them with the length of
        // that motion at 60 frames a second, two frames either way.
        EXPECT_NEAR(moving, c.seconds * 60, 2);
        // How far gravity was from its rest at most. A flip swings it by more than 1, while a
        // shake must leave it about where it was.
        EXPECT_EQ(turned > 1, c.turns);
        EXPECT_EQ(Input::Gravity(), phone.Rest());
    }
}

TEST_F(ScriptRunnerTest, ScreenshotsAreTakenAfterTheirFrameAndAFailedOneEndsTheRun) {
    Load("screenshot a.png\nscreenshot b.png\nquit\nscreenshot c.png");
    PlayToEnd();
    // The third picture comes after `quit` and is not taken. Ending a script that way is no
    // failure.
    EXPECT_EQ(screenshots, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_FALSE(runner->Failed());
    EXPECT_TRUE(run.Logged("Screenshot written to a.png"));

    screenshots.clear();
    screenshotWorks = false;
    run.engine().RemoveLogSink(runner.get());
    Load("wait 0.1\nscreenshot full.png\ntap 1 1");
    PlayToEnd();
    EXPECT_EQ(screenshots, std::vector<std::string>{"full.png"});
    // The reason the callback gave is put after the file name, and the line is that of the
    // screenshot command.
    EXPECT_EQ(runner->Failure(), "test.script:2: screenshot: full.png: disk full");
}

// Screenshots are written after they are taken, in order: one whose writing fails later
// fails the run at the line that took it, even once the script has ended.
TEST_F(ScriptRunnerTest, AScreenshotThatFailsLaterFailsTheRunAtItsLine) {
    Load("screenshot a.png\nwait 0.1\nscreenshot b.png\nscreenshot c.png");
    PlayToEnd();
    ASSERT_TRUE(runner->Done());
    EXPECT_FALSE(runner->Failed());
    // An empty error means that the file was written, so reporting it changes nothing.
    runner->ScreenshotWritten("a.png", "");
    EXPECT_FALSE(runner->Failed());
    runner->ScreenshotWritten("b.png", "the file could not be written");
    runner->ScreenshotWritten("c.png", "the picture could not be compressed");
    EXPECT_TRUE(runner->Failed());
    // The first failure stays: c.png fails after b.png but does not replace it. The 3 is the line
    // of the command that took b.png, not the last line played.
    EXPECT_EQ(runner->Failure(), "test.script:3: screenshot: b.png: the file could not be written");
}

// A headless run draws a frame only when the runner wants its picture: exactly the
// frames after which a screenshot is taken, never one before or after.
TEST_F(ScriptRunnerTest, OnlyTheFramesScreenshotsTakeWantAPicture) {
    Load("wait 0.1\nscreenshot a.png\ntap 1 1\nscreenshot b.png\nscreenshot c.png\nwait 0.1");
    std::vector<int> wanted;
    std::vector<int> taken;
    for (int frame = 0; frame < 60; ++frame) {
        runner->BeforeFrame();
        if (runner->Done()) break;
        // Asked between `BeforeFrame` and the step, since by then the runner must know whether
        // this frame will be photographed; afterwards it would be too late to draw it.
        if (runner->PictureWanted()) wanted.push_back(frame);
        const std::size_t before = screenshots.size();
        run.Step();
        runner->AfterFrame();
        // The callback adds to `screenshots` while the frame is finished, so a longer list shows
        // that this frame's picture was taken.
        if (screenshots.size() != before) taken.push_back(frame);
        EXPECT_FALSE(runner->PictureWanted()) << "frame " << frame << " is over";
    }
    ASSERT_TRUE(runner->Done());
    EXPECT_EQ(screenshots, (std::vector<std::string>{"a.png", "b.png", "c.png"}));
    EXPECT_EQ(wanted, taken);
    // The wait, the tap's two frames and the last wait want none.
    ASSERT_EQ(wanted.size(), 3u);
    // If the first picture is taken in frame n, the tap fills n + 1 and n + 2 and the second
    // picture comes in n + 3. The third follows directly, in n + 4.
    EXPECT_EQ(wanted[1] - wanted[0], 3);
    EXPECT_EQ(wanted[2] - wanted[1], 1);
}

}  // namespace
}  // namespace simmer
