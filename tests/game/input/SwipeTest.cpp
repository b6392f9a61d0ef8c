/*
 * Sends pointer events to a SwipeDetector frame by frame and checks the swipes it announces, then
 * the components around it. SwipeRun owns the scene and the detector and records what arrives
 * through OnSwipe; TargetRun adds a Swipeable and a relay and keeps a journal that also shows the
 * order of their events. An announcement comes when the touch is lifted or cancelled, not while it
 * moves, so the tests step a frame after each pointer event before they look. The last test checks
 * the line drawn for a swipe and its delayed clearing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/EngineSystems.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/testing/TestRun.h"
#include "game/GameTypes.h"
#include "game/framework/SingletonManager.h"
#include "game/input/InputHandler.h"
#include "game/input/SwipeDetector.h"
#include "game/input/SwipeDirectionListener.h"
#include "game/input/SwipeRenderer.h"
#include "game/input/Swipeable.h"

namespace simmer {
namespace {

// A scene with one detector; every announced swipe is recorded.
struct SwipeRun {
    testing::TestRun run{InstallEngineSystems};
    Scene* scene = nullptr;
    SwipeDetector* detector = nullptr;
    std::vector<SwipeData> swipes;

    SwipeRun() {
        scene = &run.NewScene();
        detector = scene->CreateObject("Detector")->AddComponent<SwipeDetector>();
        // OnSwipe is reached through the class, not through this detector, and the callback holds
        // this, so a SwipeRun must stay where it was built while its scene runs.
        SwipeDetector::OnSwipe().Subscribe([this](SwipeData d) { swipes.push_back(d); });
    }
    // Spends three frames, one each for press, move and end, and leaves the pointer up, so calls
    // can follow one another.
    void Swipe(Vec2 from, Vec2 to, bool cancel = false) {
        Input::PressPointer(from);
        run.Step();
        Input::MovePointer(to);
        run.Step();
        if (cancel) {
            Input::CancelPointer(to);
        } else {
            Input::ReleasePointer(to);
        }
        run.Step();
    }
};

struct DirectionCase {
    const char* what;
    Vec2 travel;  // end minus start, y upwards
    // In screen pixels; travel has to exceed a minimum, and being equal to it is not enough.
    float minHorizontal;
    float minVertical;
    bool diagonal;
    SwipeDirection expected;
};

// A swipe needs at least one axis past its minimum. With diagonals on and both axes past, the two
// directions combine; otherwise the longer axis decides and a tie goes to horizontal. For example,
// {30, 50} with minimums 20 and 100 qualifies through its horizontal 30, but 50 is the longer
// travel, so the result is Up.
TEST(SwipeDetector, DecidesTheDirectionOfATouch) {
    const DirectionCase cases[] = {
        {"no travel", {0, 0}, 20, 20, false, SwipeDirection::None},
        {"no travel, diagonal", {0, 0}, 20, 20, true, SwipeDirection::None},
        {"tie goes to horizontal", {30, 30}, 20, 20, false, SwipeDirection::Right},
        {"longer vertical decides", {10, 30}, 20, 20, false, SwipeDirection::Up},
        {"travel equal to the minimum", {20, -20}, 20, 20, false, SwipeDirection::None},
        {"travel equal to the minimum, diagonal", {20, -20}, 20, 20, true, SwipeDirection::None},
        {"just past the minimum leftwards", {-21, 0}, 20, 20, false, SwipeDirection::Left},
        {"just past the minimum downwards", {0, -21}, 20, 20, false, SwipeDirection::Down},
        {"vertical below its own minimum still decides", {30, 50}, 20, 100, false, SwipeDirection::Up},
        {"diagonal left and down", {-30, -25}, 20, 20, true, SwipeDirection::LeftDown},
        {"diagonal with a short vertical is plain", {-30, -15}, 20, 20, true, SwipeDirection::Left},
        {"diagonal with vertical at the minimum is plain", {30, 20}, 20, 20, true, SwipeDirection::Right},
        {"diagonal right and up", {25, 25}, 20, 20, true, SwipeDirection::RightUp},
        {"diagonal left and up", {-30, 30}, 20, 20, true, SwipeDirection::LeftUp},
        {"diagonal right and down", {30, -30}, 20, 20, true, SwipeDirection::RightDown},
        {"diagonal swipe without diagonal detection", {-30, -25}, 20, 20, false, SwipeDirection::Left},
    };
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh run for each case starts with no recorded swipes and with settings no earlier
        // case has touched.
        SwipeRun s;
        s.detector->minimumHorizontalSwipeDistance = c.minHorizontal;
        s.detector->minimumVerticalSwipeDistance = c.minVertical;
        s.detector->supportDiagonalDetection = c.diagonal;
        const Vec2 start{500, 900};
        s.Swipe(start, start + c.travel);
        ASSERT_EQ(s.swipes.size(), 1u);  // None is announced too
        EXPECT_EQ(s.swipes[0].Direction, c.expected);
        EXPECT_EQ(s.swipes[0].StartPosition, start);
        EXPECT_EQ(s.swipes[0].EndPosition, start + c.travel);
    }
}

// A diagonal is the bitwise union of its two plain directions, so Down is found in LeftDown but
// not in LeftUp. Enumerator values that no longer combine this way would break HasDirection.
TEST(SwipeDetector, DirectionFamiliesShareBits) {
    for (SwipeDirection d : {SwipeDirection::Down, SwipeDirection::LeftDown, SwipeDirection::RightDown}) {
        EXPECT_TRUE(HasDirection(d, SwipeDirection::Down));
    }
    EXPECT_FALSE(HasDirection(SwipeDirection::LeftUp, SwipeDirection::Down));
    EXPECT_EQ(SwipeDirection::Left | SwipeDirection::Down, SwipeDirection::LeftDown);
}

TEST(SwipeDetector, ACancelledTouchIsAnnouncedAndMovesAreNotFollowed) {
    SwipeRun s;
    Input::PressPointer({100, 100});
    s.run.Step();
    Input::MovePointer({300, 100});
    s.run.Step();
    // The end point stays at the press position during the move and takes the final position only
    // when the touch ends.
    EXPECT_EQ(s.detector->EndPosition(), (Vec2{100, 100}));
    EXPECT_TRUE(s.swipes.empty());
    Input::CancelPointer({300, 100});
    s.run.Step();
    ASSERT_EQ(s.swipes.size(), 1u);
    EXPECT_EQ(s.swipes[0].Direction, SwipeDirection::Right);
    // DeltaSwipe is start minus end, 100 - 300 = -200, so its sign is opposite to the direction of
    // travel.
    EXPECT_EQ(s.detector->DeltaSwipe(), (Vec2{-200, 0}));
}

TEST(SwipeDetector, ASecondFingerNeitherEndsNorStartsASwipe) {
    SwipeRun s;
    Input::PressPointer({100, 500}, 0);
    s.run.Step();
    Input::PressPointer({900, 900}, 1);  // comes and goes during the swipe
    s.run.Step();
    // Followed on its own, this finger would have made a downward swipe of 600 px.
    Input::ReleasePointer({900, 300}, 1);
    s.run.Step();
    EXPECT_TRUE(s.swipes.empty());
    Input::PressPointer({600, 1200}, 1);  // down again, and still down when the first lifts
    s.run.Step();
    Input::ReleasePointer({100, 200}, 0);
    s.run.Step();
    ASSERT_EQ(s.swipes.size(), 1u);
    EXPECT_EQ(s.swipes[0].StartPosition, (Vec2{100, 500}));
    EXPECT_EQ(s.swipes[0].Direction, SwipeDirection::Down);
    Input::MovePointer({200, 1200}, 1);
    s.run.Step();
    Input::ReleasePointer({200, 1200}, 1);  // it went down during the last swipe: no swipe of its own
    s.run.Step();
    EXPECT_EQ(s.swipes.size(), 1u);
    // Both fingers are up by now, so this press is free to start a new swipe.
    s.Swipe({100, 100}, {400, 100});  // the next finger down starts the next one
    ASSERT_EQ(s.swipes.size(), 2u);
    EXPECT_EQ(s.swipes[1].Direction, SwipeDirection::Right);
}

TEST(SwipeDetector, WatchesOnlyWhileEnabledAndKeepsThePointsOfTheLastTouch) {
    SwipeRun s;
    s.detector->SetEnabled(false);
    // Not even the start of this touch is kept: the swipe announced below still starts at the
    // origin.
    s.Swipe({100, 100}, {400, 100});
    EXPECT_TRUE(s.swipes.empty());

    // Switched on while a finger is down: the lift pairs with the previous start (here none: the origin).
    Input::PressPointer({500, 500});
    s.run.Step();
    s.detector->SetEnabled(true);
    s.run.Step();
    Input::ReleasePointer({500, 540});
    s.run.Step();
    ASSERT_EQ(s.swipes.size(), 1u);
    EXPECT_EQ(s.swipes[0].StartPosition, (Vec2{0, 0}));
    // Measured from the origin the travel is {500, 540}, so the vertical is longer and gives Up.
    EXPECT_EQ(s.swipes[0].Direction, SwipeDirection::Up);
}

TEST(InputHandler, RegistersAndSwitchesItsDetectorOff) {
    // No frame is stepped in this test, so registering, finding the detector and switching it off
    // must all happen while the handler is being added.
    testing::TestRun run{InstallEngineSystems};
    SceneObject* o = run.NewScene().CreateObject("Input");
    auto* detector = o->AddComponent<SwipeDetector>();
    auto* handler = o->AddComponent<InputHandler>();
    EXPECT_EQ(SingletonManager::GetInstance<InputHandler>(), handler);
    EXPECT_EQ(handler->SwipeDetector(), detector);
    EXPECT_FALSE(detector->Enabled());
}

// A target and the scene's relay, with what each raised.
struct TargetRun : SwipeRun {
    Swipeable* target = nullptr;
    SwipeDirectionListener* relay = nullptr;
    std::vector<std::string> journal;

    explicit TargetRun(SwipeDirection wanted) {
        relay = scene->CreateObject("Relay")->AddComponent<SwipeDirectionListener>();
        relay->OnCorrectSwipe.AddListener(
            [this](SwipeData d) { journal.push_back("relay " + std::string(ToString(d.Direction))); });
        SceneObject* o = scene->CreateObject("Target");
        // The target is inactive until its direction and listeners are set. The relay already
        // exists by then, and nothing here links the two by hand.
        o->SetActive(false);
        target = o->AddComponent<Swipeable>();
        target->SwipeDirection = wanted;
        target->OnCorrectSwipeDirection.AddListener(
            [this](SwipeData d) { journal.push_back("direction " + std::string(ToString(d.Direction))); });
        target->OnCorrectSwipe.AddListener([this] { journal.push_back("swipe"); });
        o->SetActive(true);
    }
};

TEST(Swipeable, FiresOnlyForItsExactDirectionAndTellsTheRelay) {
    TargetRun t(SwipeDirection::LeftDown);
    t.detector->supportDiagonalDetection = true;
    // The test sets no minimum distances, so 40 px must stay above the detector's defaults. With
    // larger defaults these two swipes would be announced as None and the empty journal would
    // prove nothing about neighbours.
    t.Swipe({500, 500}, {460, 500});  // plain left: a neighbour, not a match
    t.Swipe({500, 500}, {500, 460});  // plain down
    EXPECT_TRUE(t.journal.empty());
    t.Swipe({500, 500}, {460, 460});
    // The order is part of the check: the target's own direction event, then the relay, then the
    // event without data.
    EXPECT_EQ(t.journal, (std::vector<std::string>{"direction LeftDown", "relay LeftDown", "swipe"}));

    t.journal.clear();
    // The detector still announces the next swipe; only the target has stopped listening.
    t.target->Owner().SetActive(false);
    t.Swipe({500, 500}, {460, 460});
    EXPECT_TRUE(t.journal.empty());
}

TEST(Swipeable, ATargetWantingNoneNeverFires) {
    TargetRun t(SwipeDirection::None);
    // This swipe is announced as None and so equals the wanted value, yet it must not fire. The
    // count of 2 below proves that both swipes were announced.
    t.Swipe({500, 500}, {500, 500});
    t.Swipe({500, 500}, {600, 500});
    EXPECT_EQ(t.swipes.size(), 2u);
    EXPECT_TRUE(t.journal.empty());
}

TEST(SwipeRenderer, DrawsTheLastSwipeAndAnEarlierClearRemovesALaterLine) {
    SwipeRun s;
    Camera* camera = s.scene->CreateObject("Camera")->AddComponent<Camera>();
    SceneObject* o = s.scene->CreateObject("Line");
    auto* line = o->AddComponent<LineRenderer>();
    auto* renderer = o->AddComponent<SwipeRenderer>();
    // Each swipe has its own clear, due this many seconds after it, and a newer swipe does not
    // cancel an older one.
    renderer->clearDelayTime = 1;

    s.Swipe({100, 200}, {700, 200});
    ASSERT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->GetPosition(0), camera->ScreenToWorld(Vec2{100, 200}));
    EXPECT_EQ(line->GetPosition(1), camera->ScreenToWorld(Vec2{700, 200}));

    s.run.RunFor(0.5);
    s.Swipe({100, 600}, {100, 1200});
    EXPECT_EQ(line->GetPosition(1), camera->ScreenToWorld(Vec2{100, 1200}));
    // The first swipe's clear comes about a second after it and takes the second line too.
    ASSERT_TRUE(s.run.RunUntil([&] { return line->GetPosition(1) == Vec2{0, 0}; }, 0.6));
    // Clearing moves both points to the origin and keeps the count at 2, so an empty line cannot
    // be recognised by PositionCount.
    EXPECT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->GetPosition(0), (Vec2{0, 0}));
}

}  // namespace
}  // namespace simmer
