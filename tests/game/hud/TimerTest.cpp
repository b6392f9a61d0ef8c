/*
 * Checks the countdown Timer, the Duration that counts either way, and the TimerUI that displays a
 * Timer, all in stepped game time. The fixtures Clock and Task switch their object off, add and
 * configure the component, then switch it on and run a frame, so that it starts with its final
 * values. Listeners count the events, and tests compare those counts before and after a known
 * number of frames. Times are mostly checked shortly before and shortly after the expected moment,
 * since a frame does not land exactly on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/hud/Duration.h"
#include "game/hud/Timer.h"
#include "game/hud/TimerUI.h"
#include "tests/game/HudFixture.h"

namespace simmer::hud_test {
namespace {

struct Clock : HudRun {
    Scene& scene = run.NewScene("Step");
    // The canvas has an object of its own above the timer's, and the timer switches the Canvas
    // component rather than that object.
    SceneObject* canvasObject = scene.CreateObject("TimerCanvas");
    Canvas* canvas = canvasObject->AddComponent<Canvas>();
    SceneObject* object = UiObject(scene, "Patience", canvasObject);
    Timer* timer = nullptr;
    int ends = 0;

    explicit Clock(float seconds = 10) {
        // Off while it is set up, so the timer does not start with a default value or without its
        // listener.
        object->SetActive(false);
        timer = object->AddComponent<Timer>();
        timer->TimerValue = seconds;
        timer->TimerCanvas = canvas;
        timer->OnCountdownEnd.AddListener([this] { ++ends; });
        object->SetActive(true);
        run.Step();
    }
};

TEST(Timer, CountsDownInGameSecondsThenRaisesItsEndEveryFrameUntilSwitchedOff) {
    Clock c;
    // The constructor has already run a frame, hence a tolerance instead of exactly 10.
    EXPECT_NEAR(c.timer->CurrentTimerValue, 10, 0.05);
    c.run.RunFor(9.8);
    EXPECT_EQ(c.ends, 0);
    EXPECT_GT(c.timer->CurrentTimerValue, 0);
    c.run.RunFor(0.4);
    EXPECT_FLOAT_EQ(c.timer->CurrentTimerValue, 0);
    // How many ends fell into the last 0.4 seconds depends on the frame length, so later counts
    // are taken relative to this one.
    const int afterEnd = c.ends;
    EXPECT_GE(afterEnd, 1);
    c.run.Step(5);
    EXPECT_EQ(c.ends, afterEnd + 5);

    // Switched off at zero it is quiet and hides its canvas; on again, it ends on the next frame.
    c.timer->DisableTimer();
    c.run.Step(5);
    EXPECT_EQ(c.ends, afterEnd + 5);
    EXPECT_FALSE(c.canvas->Enabled());
    c.timer->EnableTimer();
    EXPECT_TRUE(c.canvas->Enabled());
    c.run.Step();
    // EnableTimer does not refill the timer: the value is still zero, so one frame brings one more
    // end.
    EXPECT_EQ(c.ends, afterEnd + 6);
}

TEST(Timer, AResetMidCountdownStartsAgainAtTheSamePace) {
    Clock c(4);
    c.run.RunFor(2);
    c.timer->ResetTimer();
    // The reset puts back the full 4 at once, without waiting for a frame. Three seconds later 1
    // is left, and the further 1.2 go past the end.
    EXPECT_FLOAT_EQ(c.timer->CurrentTimerValue, 4);
    // Two countdowns at once would have used it up in two seconds.
    c.run.RunFor(3);
    EXPECT_EQ(c.ends, 0);
    EXPECT_NEAR(c.timer->CurrentTimerValue, 1, 0.1);
    c.run.RunFor(1.2);
    EXPECT_GE(c.ends, 1);
}

// A pooled customer's visit resets its patience before the timer has had a frame.
TEST(Timer, AResetBeforeItsFirstFrameStillCountsAtTheUsualPace) {
    HudRun r;
    SceneObject* object = r.run.NewScene("Step").CreateObject("Patience");
    auto* timer = object->AddComponent<Timer>();
    timer->TimerValue = 4;
    int ends = 0;
    timer->OnCountdownEnd.AddListener([&] { ++ends; });
    // No frame has run yet, so this reset meets the timer's own start. If each began a countdown,
    // the 4 seconds would be gone after two and the end would be raised within the three below.
    timer->ResetTimer();
    r.run.RunFor(3);
    EXPECT_EQ(ends, 0);
    EXPECT_NEAR(timer->CurrentTimerValue, 1, 0.1);
}

struct Task : HudRun {
    Scene& scene = run.NewScene("Step");
    SceneObject* object = scene.CreateObject("Task");
    Duration* duration = nullptr;
    // The -1 in updatesAtEnd stands until the end has been raised.
    int starts = 0, updates = 0, ends = 0, updatesAtEnd = -1;

    // The from value matters only when counting up; a countdown replaces it with max when it
    // starts.
    Task(bool countdown, float max, float from = 0) {
        object->SetActive(false);
        duration = object->AddComponent<Duration>();
        duration->Countdown = countdown;
        duration->MaxDuration = max;
        duration->CurrentTime = from;
        duration->OnTimerStart.AddListener([this] { ++starts; });
        duration->OnTimerUpdate.AddListener([this] { ++updates; });
        duration->OnTimerEnd.AddListener([this] {
            ++ends;
            // Notes how many updates came before the end, which lets a test tell whether another
            // one followed it.
            updatesAtEnd = updates;
        });
        object->SetActive(true);
        run.Step();
    }
};

TEST(Duration, CountsItsTimeDownOrUpWithAnUpdateEveryFrameIncludingTheLast) {
    struct Case {
        bool countdown;
        float from, max, endsAt;
    };
    // The first case runs from 3 to 0 in three seconds, the second from 1 to 3 in two.
    for (const Case& c : {Case{true, 0, 3, 0}, Case{false, 1, 3, 3}}) {
        SCOPED_TRACE(c.countdown ? "down" : "up");
        Task t(c.countdown, c.max, c.from);
        EXPECT_FLOAT_EQ(t.duration->CurrentTime, c.countdown ? c.max : c.from);
        t.run.RunFor(1);
        EXPECT_EQ(t.starts, 0);  // idle until started
        t.duration->StartTimer();
        EXPECT_TRUE(t.run.Logged("Timer started."));
        EXPECT_EQ(t.starts, 1);
        EXPECT_EQ(t.updates, 1);  // the first update comes in the starting frame
        const float seconds = c.countdown ? c.max : c.max - c.from;
        // Stops 0.1 seconds short of the end, then steps 0.1 past it.
        t.run.RunFor(seconds - 0.1);
        EXPECT_EQ(t.ends, 0);
        t.run.RunFor(0.2);
        EXPECT_EQ(t.ends, 1);
        EXPECT_TRUE(t.duration->End);
        EXPECT_EQ(t.updates, t.updatesAtEnd + 1);  // the ending frame still updates
        EXPECT_NEAR(t.duration->CurrentTime, c.endsAt, 0.02);
        const int updates = t.updates;
        t.run.Step(10);
        EXPECT_EQ(t.updates, updates);
        EXPECT_EQ(t.ends, 1);
    }
}

TEST(Duration, EndedFromOutsideItStopsWithoutAnotherUpdateAndStaysEnded) {
    Task t(true, 5);
    t.duration->StartTimer();
    t.run.RunFor(1);
    // Ended after one of five seconds. The end is raised inside the call, so it is counted before
    // another frame runs.
    t.duration->EndTimer();
    EXPECT_EQ(t.ends, 1);
    const int updates = t.updates;
    t.run.Step(3);
    EXPECT_EQ(t.updates, updates);

    // Started again while ended, it announces its start and stops at once.
    t.duration->StartTimer();
    // The start is announced, but End is still set: no update follows and the end is not raised a
    // second time.
    EXPECT_EQ(t.starts, 2);
    t.run.Step(3);
    EXPECT_EQ(t.updates, updates);
    EXPECT_EQ(t.ends, 1);
}

TEST(TimerUI, ShowsTheSecondsLeftWithTwoDecimalsOrAsAFill) {
    for (TimerTypes type : {TimerTypes::Text, TimerTypes::Image}) {
        HudRun h;
        Scene& scene = h.run.NewScene("Step");
        SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* o = UiObject(scene, "Patience", canvas);
        o->SetActive(false);
        SceneObject* label = UiObject(scene, "Seconds", o);
        Text* text = label->AddComponent<Text>();
        Image* ring = UiObject(scene, "Ring", o)->AddComponent<Image>();
        auto* timer = o->AddComponent<Timer>();
        timer->TimerValue = 10;
        auto* ui = o->AddComponent<TimerUI>();
        // Text and image are both assigned in each round; the type alone decides which of them is
        // checked.
        ui->TimerType = type;
        ui->timerText = text;
        ui->timerImage = ring;
        o->SetActive(true);
        h.run.Step();
        if (type == TimerTypes::Text) {
            EXPECT_EQ(text->text, "10.00");
        } else {
            EXPECT_NEAR(ring->fill, 1, 0.01);
        }
        h.run.RunFor(4);
        if (type == TimerTypes::Text) {
            // Four characters are one digit, the point and two decimals, as in "6.00"; the value
            // may be off by a few hundredths. As a fill, 6 of 10 seconds is 0.6.
            EXPECT_EQ(text->text.size(), 4u);
            EXPECT_NEAR(std::stof(text->text), 6, 0.05);
        } else {
            EXPECT_NEAR(ring->fill, 0.6, 0.01);
        }
        // Eleven seconds in all for a timer of ten, so the display must rest at zero.
        h.run.RunFor(7);
        if (type == TimerTypes::Text) {
            EXPECT_EQ(text->text, "0.00");
        } else {
            EXPECT_FLOAT_EQ(ring->fill, 0);
        }
    }
}

// Listed before its timer, the display runs first each frame: it sees the value
// the countdown left below zero before the timer puts it back to zero.
TEST(TimerUI, ListedBeforeItsTimerNeverShowsLessThanZero) {
    HudRun h;
    Scene& scene = h.run.NewScene("Step");
    SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* o = UiObject(scene, "Patience", canvas);
    o->SetActive(false);
    Text* text = UiObject(scene, "Seconds", o)->AddComponent<Text>();
    auto* ui = o->AddComponent<TimerUI>();
    ui->timerText = text;
    auto* timer = o->AddComponent<Timer>();
    timer->TimerValue = 0.5f;
    o->SetActive(true);
    std::vector<std::string> shown;
    // Each frame's text is kept, because a value below zero would be on show for a single frame
    // and be gone by the end.
    for (int frame = 0; frame < 60; ++frame) {
        h.run.Step();
        shown.push_back(text->text);
    }
    // Looking for the sign also catches "-0.00", which a tiny negative value gives when rounded to
    // two decimals.
    for (const std::string& s : shown) EXPECT_NE(s.front(), '-') << s;
    EXPECT_EQ(shown.back(), "0.00");
}

}  // namespace
}  // namespace simmer::hud_test
