/*
 * Draws pointer paths for a CircleGestureDetector and checks when a path counts as a loop, which
 * turn is reported and what resets the count. CircleRun holds the scene, the detector and a
 * counter for each turning direction, and it steps one frame per point; Square and Circle produce
 * the points. Each test presses first and then draws, and reads the result from the detector, the
 * log and the counters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/EngineSystems.h"
#include "engine/testing/TestRun.h"
#include "game/input/CircleGestureDetector.h"

namespace simmer {
namespace {

// Counting this log line shows a reported loop even when neither direction event fires.
constexpr const char* kDetected = "Circle gesture detected.";

// One finger drawing on the default 1080 x 1920 screen: one move per frame.
struct CircleRun {
    testing::TestRun run{InstallEngineSystems};
    CircleGestureDetector* detector = nullptr;
    int clockwise = 0;
    int counterClockwise = 0;

    // With circlesToShow at 2, the first loop of a touch is counted but not reported.
    explicit CircleRun(int circlesToShow = 1) {
        detector = run.NewScene().CreateObject("Stirrer")->AddComponent<CircleGestureDetector>();
        detector->numOfCircleToShow = circlesToShow;
        detector->OnClockwiseCircleGesture.AddListener([this] { ++clockwise; });
        detector->OnCounterClockwiseCircleGesture.AddListener([this] { ++counterClockwise; });
    }
    void Press(Vec2 p) {
        Input::PressPointer(p);
        run.Step();
    }
    void MoveTo(Vec2 p) {
        Input::MovePointer(p);
        run.Step();
    }
    void Draw(const std::vector<Vec2>& points) {
        for (Vec2 p : points) MoveTo(p);
    }
};

// A closed square walked up, right, down, left from `origin`, in steps of side / 10.
std::vector<Vec2> Square(Vec2 origin, float side) {
    // Gives 41 points, the origin and ten per side; the last is the origin again, up to rounding.
    std::vector<Vec2> points{origin};
    const Vec2 sides[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    Vec2 p = origin;
    for (Vec2 dir : sides) {
        for (int i = 0; i < 10; ++i) {
            p = p + dir * (side / 10);
            points.push_back(p);
        }
    }
    return points;
}

// `turns` of a circle of radius 150 in 40 steps per turn, starting at its right-hand point.
std::vector<Vec2> Circle(float turns, bool clockwise) {
    // One turn gives 41 points, 9 degrees or about 23.5 px apart. That is about 942 px in all,
    // enough for one loop but not two.
    std::vector<Vec2> points;
    const Vec2 centre{540, 960};
    const int steps = static_cast<int>(40 * turns);
    for (int i = 0; i <= steps; ++i) {
        const float a = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / 40 * (clockwise ? -1.0f : 1.0f);
        points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * 150);
    }
    return points;
}

TEST(CircleGestureDetector, ALoopMustBeLongerThanAQuarterOfTheScreenSum) {
    // The screen sum is 1080 + 1920 = 3000, so the length to beat is 750. The steps of 18.75 px
    // are exact in float, which lets the test compare lengths without a tolerance.
    CircleRun c;
    c.Press({400, 400});
    // 40 sides of 18.75 px: exactly 750 px back to the start; the newest segment is not walked.
    std::vector<Vec2> loop = Square({400, 400}, 187.5f);
    loop.push_back({400, 418.75f});
    c.Draw(loop);
    EXPECT_EQ(c.detector->GestureLength(), 750);
    EXPECT_EQ(c.detector->GestureCount(), 0);
    // This move makes the previous segment count: 750 + 18.75 = 768.75, which is over the limit.
    c.MoveTo({400, 437.5f});
    EXPECT_EQ(c.detector->GestureCount(), 1);
    EXPECT_TRUE(c.detector->Path().empty());
    EXPECT_EQ(c.run.CountLogged(kDetected), 1u);
    EXPECT_EQ(c.clockwise, 0);  // the first three points lie on one side
}

TEST(CircleGestureDetector, ALoopMustCloseToLessThanAnEighthOfTheScreenSum) {
    struct Case {
        float width;
        int circles;
    };
    // Up 200, across `width`, down 200 and a little further: 775 px or so, open by `width`.
    for (Case k : {Case{375, 0}, Case{374, 1}}) {
        SCOPED_TRACE(k.width);
        CircleRun c;
        c.Press({100, 100});
        std::vector<Vec2> path;
        for (int i = 0; i <= 10; ++i) path.push_back({100, 100 + 20.0f * i});
        for (int i = 1; i <= 15; ++i) path.push_back({100 + k.width * i / 15, 300});
        // At the tenth step down the finger is level with the start, so the gap equals the width:
        // 375 is not below 3000 / 8, while 374 is. The length, without the newest segment, has
        // just passed 750 there (755 and 754). The last two steps only widen the gap.
        for (int i = 1; i <= 12; ++i) path.push_back({100 + k.width, 300 - 20.0f * i});
        c.Draw(path);
        EXPECT_EQ(c.detector->GestureCount(), k.circles);
    }
}

TEST(CircleGestureDetector, ReportsEachLoopsTurnAndNothingForACollinearStart) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;
        int clockwise;
        int counterClockwise;
    };
    // The square starts with three points on its left side, which give no turn. Its 800 px still
    // make a loop, so the report is logged without a direction event.
    const Case cases[] = {
        {"clockwise", Circle(1, true), 1, 0},
        {"counter-clockwise", Circle(1, false), 0, 1},
        {"collinear start", Square({400, 400}, 200), 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CircleRun c;
        c.Press(k.path.front());
        c.Draw(k.path);
        c.MoveTo(k.path.back() + Vec2{0, 30});
        EXPECT_EQ(c.run.CountLogged(kDetected), 1u);
        EXPECT_EQ(c.clockwise, k.clockwise);
        EXPECT_EQ(c.counterClockwise, k.counterClockwise);
    }
}

TEST(CircleGestureDetector, WithTwoToShowTheFirstLoopOfATouchIsSilent) {
    CircleRun c(2);
    // Four turns are about 3770 px, room for at least three loops of little more than 750 px each.
    const std::vector<Vec2> path = Circle(4, true);
    c.Press(path.front());
    std::vector<std::size_t> logsAtCount;  // reports seen when each circle was counted
    int counted = 0;
    for (Vec2 p : path) {
        c.MoveTo(p);
        if (c.detector->GestureCount() != counted) {
            counted = c.detector->GestureCount();
            logsAtCount.push_back(c.run.CountLogged(kDetected));
        }
    }
    ASSERT_GE(logsAtCount.size(), 3u);
    EXPECT_EQ(logsAtCount[0], 0u);
    EXPECT_EQ(logsAtCount[1], 1u);
    EXPECT_EQ(logsAtCount[2], 2u);
    // Every counted loop except the silent first one raises the clockwise event once.
    EXPECT_EQ(c.clockwise, static_cast<int>(logsAtCount.size()) - 1);
}

TEST(CircleGestureDetector, TurningBackOrASecondFingerStartsOver) {
    for (bool secondFinger : {false, true}) {
        SCOPED_TRACE(secondFinger ? "second finger" : "turn back");
        // Two circles to show keep the first loop silent, so any log line would mean that the
        // count survived the reset.
        CircleRun c(2);
        const std::vector<Vec2> path = Circle(1, true);
        c.Press(path.front());
        c.Draw(path);
        ASSERT_EQ(c.detector->GestureCount(), 1);
        const Vec2 here = path.back();
        if (secondFinger) {
            Input::PressPointer({900, 300}, 1);
            c.run.Step();
        } else {
            // The clockwise circle ends heading down at its right-hand point, so moving up
            // reverses it, and coming back down reverses it again.
            c.Draw({here + Vec2{0, 30}, here + Vec2{0, 60}, here + Vec2{0, 90}, here + Vec2{0, 60}, here + Vec2{0, 30},
                    here});
        }
        EXPECT_EQ(c.detector->GestureCount(), 0);
        EXPECT_EQ(c.run.CountLogged(kDetected), 0u);
    }
}

TEST(CircleGestureDetector, ARestingFingerAddsNoPoints) {
    CircleRun c;
    c.Press({500, 500});
    // Distances from the first point are 0, about 7.1, exactly 10 and 11 px, so only the last one
    // is added.
    c.Draw({{500, 500}, {505, 505}, {510, 500}, {511, 500}});
    EXPECT_EQ(c.detector->Path().size(), 2u);  // the first point and the one more than 10 px away
}

}  // namespace
}  // namespace simmer
