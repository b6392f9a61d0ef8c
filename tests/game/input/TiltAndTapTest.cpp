/*
 * Drives TiltDetector and ImageOnTap with simulated input and checks what they report. Both
 * fixtures start an engine, build a small scene and subscribe a listener that records the events
 * in the fixture itself. A test then sets gravity, keys or pointers through Input, runs frames
 * with Step so that they can read that input, and compares the recorded events, the log or the
 * shown sprite.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/EngineSystems.h"
#include "engine/render/Sprite.h"
#include "engine/testing/TestRun.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiRect.h"
#include "engine/data/AssetDatabase.h"
#include "game/input/ImageOnTap.h"
#include "game/input/TiltDetector.h"

namespace simmer {
namespace {

struct TiltRun {
    testing::TestRun run{InstallEngineSystems};
    TiltDetector* detector = nullptr;
    std::vector<TiltDirection> tilts;

    TiltRun() {
        detector = run.NewScene().CreateObject("Tilt")->AddComponent<TiltDetector>();
        // The lambda holds this fixture's address, so a TiltRun must stay where it was built.
        detector->OnTilt.AddListener([this](TiltDirection d) { tilts.push_back(d); });
    }
};

TEST(TiltDetector, ReportsAGravityReadingAtOrBeyondTheThreshold) {
    struct Case {
        TiltType type;
        Vec3 gravity;
        std::vector<TiltDirection> expected;
        const char* line;  // logged, or null
    };
    // The threshold itself counts: -0.8 on x reports Left while -0.79 reports nothing. Only the
    // axis of the chosen type is read, so {0.9, 0.2} gives a vertical detector nothing.
    const Case cases[] = {
        {TiltType::Horizontal, {-0.8f, -0.6f, 0}, {TiltDirection::Left}, "left"},
        {TiltType::Horizontal, {-0.79f, -0.6f, 0}, {}, nullptr},
        {TiltType::Horizontal, {0.95f, -0.3f, 0}, {TiltDirection::Right}, "right"},
        {TiltType::Horizontal, {0, -0.9f, 0}, {}, nullptr},  // a vertical tilt on the other axis
        {TiltType::Vertical, {0, -0.9f, 0}, {TiltDirection::Up}, "up"},
        {TiltType::Vertical, {0, 0.8f, 0}, {TiltDirection::Down}, "down"},
        {TiltType::Vertical, {0.9f, 0.2f, 0}, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.gravity.x) + " " + ::testing::PrintToString(c.gravity.y));
        TiltRun t;
        t.detector->SetTiltType(c.type);
        Input::SetGravity(c.gravity);
        t.run.Step();
        EXPECT_EQ(t.tilts, c.expected);
        for (const char* line : {"left", "right", "up", "down"}) {
            // A null c.line short-circuits before the string comparison, so such a case expects
            // none of the four words in the log.
            EXPECT_EQ(t.run.Logged(line), c.line && std::string(line) == c.line) << line;
        }
    }
}

TEST(TiltDetector, AKeyAndGravityBothReportInOneFrame) {
    TiltRun t;
    Input::SetGravity({-0.9f, -0.4f, 0});
    Input::SetKey(Key::D, true);
    t.run.Step();
    // The key's report comes first: D gives Right, then gravity at -0.9 gives Left, and neither
    // suppresses the other.
    EXPECT_EQ(t.tilts, (std::vector<TiltDirection>{TiltDirection::Right, TiltDirection::Left}));
}

TEST(TiltDetector, OneKeyPerFrameInPrecedenceAndAHeldTiltEveryFrame) {
    TiltRun t;
    // No tilt type is set here, and -1 on y adds no Up, so the detector starts out horizontal.
    Input::SetGravity({0, -1, 0});
    Input::SetKey(Key::S, true);
    Input::SetKey(Key::W, true);
    Input::SetKey(Key::A, true);
    t.run.Step();
    EXPECT_EQ(t.tilts, (std::vector<TiltDirection>{TiltDirection::Left}));
    t.run.Step();  // keys held, not pressed again
    EXPECT_EQ(t.tilts.size(), 1u);

    t.tilts.clear();
    Input::SetGravity({1, 0, 0});
    // Gravity has no edge to wait for: sixty frames at 1 on x give sixty Right reports, while the
    // keys still held add none.
    t.run.Step(60);
    EXPECT_EQ(t.tilts, std::vector<TiltDirection>(60, TiltDirection::Right));
}

// A 200 x 200 tap target in the middle of the screen.
struct TapRun {
    testing::TestRun run{InstallEngineSystems};
    ImageOnTap* tap = nullptr;
    Image* image = nullptr;
    // Members are built in declaration order, so the engine in run is already up when these assets
    // are created.
    Sprite* normal = Assets::Create<Sprite>("Normal");
    Sprite* pressed = Assets::Create<Sprite>("Pressed");
    int taps = 0;

    TapRun() {
        Scene& s = run.NewScene();
        SceneObject* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* o = s.CreateObject("Button", canvas);
        o->SetActive(false);
        auto* rect = o->AddComponent<UiRect>();
        rect->size = {200, 200};
        image = o->AddComponent<Image>();
        tap = o->AddComponent<ImageOnTap>();
        tap->defaultSprite = normal;
        tap->onTapSprite = pressed;
        tap->OnTap.AddListener([this] { ++taps; });
        // Activation comes last, when both sprites and the listener are in place; the first test
        // expects the normal sprite before it has run a single frame.
        o->SetActive(true);
    }
};

TEST(ImageOnTap, AFingerShowsThePressedLookAndTapsOnce) {
    TapRun t;
    EXPECT_EQ(t.image->sprite, t.normal);
    Input::PressPointer({540, 960});
    // Three frames with the finger down still give one tap, and it is counted at the press, before
    // the release.
    t.run.Step(3);
    EXPECT_EQ(t.image->sprite, t.pressed);
    EXPECT_EQ(t.taps, 1);
    Input::ReleasePointer({540, 960});
    t.run.Step();
    EXPECT_EQ(t.image->sprite, t.normal);
    EXPECT_EQ(t.taps, 1);
}

TEST(ImageOnTap, TheSecondaryButtonAloneIsIgnored) {
    TapRun t;
    // Right-clicks reach the target from the desktop's pointer; here the calls are made by hand.
    Input::SetMouseButton(1, true);
    t.run.Step();
    t.tap->OnPointerDown(PointerEvent{});
    EXPECT_EQ(t.image->sprite, t.normal);
    EXPECT_EQ(t.taps, 0);

    // Held right button, then a left press: accepted.
    Input::PressPointer({540, 960});
    t.run.Step();
    EXPECT_EQ(t.image->sprite, t.pressed);
    EXPECT_EQ(t.taps, 1);

    // Releasing the right button alone leaves the pressed look.
    Input::SetMouseButton(1, false);
    t.run.Step();
    t.tap->OnPointerUp(PointerEvent{});
    EXPECT_EQ(t.image->sprite, t.pressed);
    Input::ReleasePointer({540, 960});
    t.run.Step();
    EXPECT_EQ(t.image->sprite, t.normal);
}

}  // namespace
}  // namespace simmer
