/*
 * Pins down when routines run: at once up to their first wait, then at most once per frame,
 * between Update and AfterUpdate. The small routines at the top record a line with the frame
 * number around each wait, and the tests compare those lines with exact frames. Awaiting another
 * routine, stopping, exceptions, inactive objects and delayed calls are covered in the same way.
 * The trace is shared and TakeTrace empties it, so each check sees only what was recorded since
 * the last one.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/testing/TestRun.h"
#include "tests/engine/Probe.h"

namespace simmer::test {
namespace {

Routine BeforeAndAfterAFrame() {
    Record("before" + Frame());
    co_await NextFrame();
    Record("after" + Frame());
}

Routine WaitThenRecord(float seconds) {
    co_await WaitSeconds(seconds);
    Record("resumed" + Frame());
}

// With 0 frames it never waits, which lets a test await a routine that is already finished.
Routine Child(int frames) {
    Record("child start" + Frame());
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    Record("child end" + Frame());
}

// The lines around the inner co_await show in which frame control returns from the child.
Routine Parent(int childFrames) {
    Record("parent start" + Frame());
    co_await Child(childFrames);
    Record("parent resumed" + Frame());
    co_await NextFrame();
    Record("parent end" + Frame());
}

Routine Grandparent() {
    co_await Parent(1);
    Record("grandparent resumed" + Frame());
}

// With 0 frames it throws before any wait, while StartRoutine is still running.
Routine Throws(int framesFirst) {
    for (int i = 0; i < framesFirst; ++i) co_await NextFrame();
    Record("throwing" + Frame());
    throw std::runtime_error("burnt");
}

// The last line must never be recorded: a throw in the awaited routine ends this one too.
Routine ParentOfThrower() {
    co_await Throws(1);
    Record("parent resumed after a throw");
}

class RoutineTest : public ::testing::Test {
protected:
    testing::TestRun run{NoPhysics()};
    Probe* cook = AddProbe(run.NewScene(), "Cook");

    // Uses up frame 1 and drops its lines. Tests start their routines in frame 1, and the first
    // Step resumes them in frame 2.
    void SetUp() override {
        run.Step();
        TakeTrace();
    }
};

TEST_F(RoutineTest, RunsSynchronouslyUpToItsFirstWait) {
    cook->StartRoutine(BeforeAndAfterAFrame());
    EXPECT_EQ(TakeTrace(), Lines{"before f1"});
    run.Step();
    EXPECT_EQ(TakeTrace(), (Lines{"Cook.Update", "after f2", "Cook.AfterUpdate"}));
}

// "before f2" directly follows "Chef.Update", so it was recorded inside that call. Although
// routines are resumed after Update, this one waits until frame 3 and isn't resumed in the frame
// it started in.
TEST_F(RoutineTest, StartedFromUpdateRunsWithinThatUpdateCall) {
    AddProbe(cook->Owner().GetScene(), "Chef", nullptr, {.onUpdate = [](Probe& p) {
                 if (Time::FrameCount() == 2) p.StartRoutine(BeforeAndAfterAFrame());
             }});
    run.Step(2);
    Lines lines = TakeTrace();
    EXPECT_EQ(Position(lines, "before f2"), Position(lines, "Chef.Update") + 1);
    EXPECT_EQ(Count(lines, "after f3"), 1u);
    EXPECT_EQ(Count(lines, "after f2"), 0u);
}

// Three waits give four lines: one at the start in frame 1, then one each in frames 2, 3 and 4.
TEST_F(RoutineTest, NextFrameResumesOncePerFrameAndTheRoutineEndsAfterItsLastLine) {
    RoutineHandle handle = cook->StartRoutine(Ticks("tick", 3));
    EXPECT_TRUE(handle.IsRunning());
    run.Step(5);
    EXPECT_EQ(Starting(TakeTrace(), "tick"), (Lines{"tick f1", "tick f2", "tick f3", "tick f4"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(run.engine().Routines().RoutineCount(), 0u);
}

// Frames last 1/60 of a second, so one second takes 60 frames, 120 at time scale 0.5 and 30 at
// scale 2. Zero and negative waits still take one frame, even with time standing still, while a
// positive wait at scale 0 never ends.
TEST(RoutineWait, WaitSecondsResumesInTheFirstFrameWithEnoughScaledTime) {
    struct Case {
        float seconds;
        float timeScale;
        int frames;  // -1: never
    };
    const Case cases[] = {
        {1.0f, 1, 60}, {0.5f, 1, 30},     {0.1f, 1, 6},  {1.0f / 60, 1, 1}, {2.5f, 1, 150}, {0.0f, 1, 1},
        {-2.0f, 1, 1}, {1.0f, 0.5f, 120}, {1.0f, 2, 30}, {0.0f, 0, 1},      {0.1f, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "WaitSeconds(" << c.seconds << ") at time scale " << c.timeScale);
        testing::TestRun run(NoPhysics());
        Probe* cook = AddProbe(run.NewScene(), "Cook");
        Time::SetTimeScale(c.timeScale);
        run.Step(3);
        // The expected frame is counted from here, after three frames have passed, so a wait
        // measured from the start of the run would be noticed.
        const long start = Time::FrameCount();
        cook->StartRoutine(WaitThenRecord(c.seconds));
        TakeTrace();
        // The limit leaves room for the longest wait, 2.5 seconds. It is also what ends the case
        // that never resumes.
        bool resumed = run.RunUntil([] { return !Starting(*trace, "resumed").empty(); }, 5);
        if (c.frames < 0) {
            EXPECT_FALSE(resumed);
            continue;
        }
        ASSERT_TRUE(resumed);
        EXPECT_EQ(Starting(TakeTrace(), "resumed"), Lines{"resumed f" + std::to_string(start + c.frames)});
    }
}

TEST_F(RoutineTest, WaitUntilResumesInTheFirstLaterFrameInWhichThePredicateHolds) {
    bool ready = true;  // already true when the wait begins: still not this frame
    // The flag comes in as a parameter because parameters are copied into the coroutine frame,
    // while captures stay in the lambda object.
    auto waiter = [](bool* flag) -> Routine {
        co_await WaitUntil{[flag] { return *flag; }};
        Record("first" + Frame());
        *flag = false;
        // This wait begins in frame 2 with the flag already lowered. Frames 3 to 5 pass without a
        // line, then the flag is raised and frame 6 resumes it.
        co_await WaitUntil{[flag] { return *flag; }};
        Record("second" + Frame());
    };
    cook->StartRoutine(waiter(&ready));
    EXPECT_EQ(TakeTrace(), Lines{});
    run.Step();
    EXPECT_EQ(Only(TakeTrace(), "f2"), Lines{"first f2"});
    run.Step(3);
    EXPECT_EQ(Starting(TakeTrace(), "second"), Lines{});
    ready = true;
    run.Step();
    EXPECT_EQ(Only(TakeTrace(), "f6"), Lines{"second f6"});
}

// The child's two waits end in frame 3, and the parent carries on in that same frame: handing back
// control costs no extra frame. The parent's own wait then ends in frame 4.
TEST_F(RoutineTest, AwaitingARoutineStartsItAtOnceAndResumesWhenItEnds) {
    cook->StartRoutine(Parent(2));
    EXPECT_EQ(TakeTrace(), (Lines{"parent start f1", "child start f1"}));
    run.Step();
    EXPECT_EQ(Only(TakeTrace(), "f2"), Lines{});
    run.Step();
    EXPECT_EQ(Only(TakeTrace(), "f3"), (Lines{"child end f3", "parent resumed f3"}));
    run.Step();
    EXPECT_EQ(Only(TakeTrace(), "f4"), Lines{"parent end f4"});
    EXPECT_EQ(run.engine().Routines().RoutineCount(), 0u);
}

// All four lines carry f1 and are there before any Step, so the parent reaches its own wait inside
// StartRoutine.
TEST_F(RoutineTest, AwaitingARoutineThatNeverWaitsContinuesWithoutASuspension) {
    cook->StartRoutine(Parent(0));
    EXPECT_EQ(TakeTrace(), (Lines{"parent start f1", "child start f1", "child end f1", "parent resumed f1"}));
}

// Each level resumes directly after the one below it: child to parent in frame 2, parent to
// grandparent in frame 3, with no line between.
TEST_F(RoutineTest, NestedAwaitsUnwindInOrder) {
    cook->StartRoutine(Grandparent());
    run.Step(3);
    Lines lines = TakeTrace();
    EXPECT_EQ(Position(lines, "child end f2") + 1, Position(lines, "parent resumed f2"));
    EXPECT_EQ(Position(lines, "parent end f3") + 1, Position(lines, "grandparent resumed f3"));
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatRoutineAndTheRoutineItAwaits) {
    RoutineHandle parent = cook->StartRoutine(Parent(5));
    RoutineHandle ticker = cook->StartRoutine(Ticks("tick", -1));
    run.Step();
    cook->StopRoutine(parent);
    EXPECT_FALSE(parent.IsRunning());
    EXPECT_TRUE(ticker.IsRunning());
    cook->StopRoutine(parent);           // stopping twice is harmless
    cook->StopRoutine(RoutineHandle{});  // and so is an empty handle
    TakeTrace();
    // Runs to frame 8. Left alone, the child would have ended in frame 6 and the parent in frame
    // 7, so their missing lines prove that both were stopped.
    run.Step(6);
    Lines lines = TakeTrace();
    EXPECT_EQ(Starting(lines, "child"), Lines{});
    EXPECT_EQ(Starting(lines, "parent"), Lines{});
    EXPECT_EQ(Only(lines, "f8"), Lines{"tick f8"});
}

TEST_F(RoutineTest, StopAllRoutinesEndsOnlyThisComponentsRoutines) {
    Probe* other = AddProbe(cook->Owner().GetScene(), "Other");
    cook->StartRoutine(Ticks("a", -1));
    cook->StartRoutine(Ticks("b", -1));
    other->StartRoutine(Ticks("c", -1));
    cook->StopAllRoutines();
    TakeTrace();
    run.Step();
    EXPECT_EQ(Only(TakeTrace(), "f2"), Lines{"c f2"});
    EXPECT_EQ(run.engine().Routines().RoutineCount(), 1u);
}

// Covers three ways for a routine to stop itself. In each it runs on to its next co_await and goes
// no further, whatever kind of wait that is.
TEST_F(RoutineTest, RoutineCanStopItselfWhileRunning) {
    auto byHandle = [](Probe* p) -> Routine {
        co_await NextFrame();
        Record("stopping");
        // The handle is stored only when StartRoutine returns, so this variant has to wait a frame
        // before it can use it.
        p->StopRoutine(p->handle);
        co_await NextFrame();
        Record("after stopping");
    };
    auto byStopAll = [](Probe* p) -> Routine {
        co_await NextFrame();
        Record("stopping");
        p->StopAllRoutines();
        co_await WaitSeconds(0);
        Record("after stopping");
    };
    auto beforeFirstWait = [](Probe* p) -> Routine {
        Record("stopping");
        // Here StartRoutine has not returned yet, and the handle it gives back must already say
        // that the routine isn't running.
        p->StopAllRoutines();
        co_await NextFrame();
        Record("after stopping");
    };
    // The plus turns each lambda into a plain function pointer. Lambdas have different types, and
    // the list needs a single one.
    for (auto make : {+byHandle, +byStopAll, +beforeFirstWait}) {
        cook->handle = cook->StartRoutine(make(cook));
        run.Step(3);
        Lines lines = TakeTrace();
        EXPECT_EQ(Count(lines, "stopping"), 1u);
        EXPECT_EQ(Count(lines, "after stopping"), 0u);
        EXPECT_FALSE(cook->handle.IsRunning());
        EXPECT_EQ(run.engine().Routines().RoutineCount(), 0u);
    }
}

// The spawned routine records f2 when started and is not resumed again in that pass, hence a count
// of exactly one. Its two waits end in frames 3 and 4, after the spawner itself has finished.
TEST_F(RoutineTest, RoutinesStartedByARoutineRunToTheirFirstWaitAndResumeNextFrame) {
    auto spawner = [](Probe* p) -> Routine {
        co_await NextFrame();
        p->StartRoutine(Ticks("spawned", 2));
    };
    cook->StartRoutine(spawner(cook));
    run.Step(4);
    Lines lines = TakeTrace();
    EXPECT_EQ(Count(lines, "spawned f2"), 1u);
    EXPECT_EQ(Count(lines, "spawned f3"), 1u);
    EXPECT_EQ(Count(lines, "spawned f4"), 1u);
    EXPECT_EQ(Count(lines, "spawned f5"), 0u);
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
    // Has to come before the first StartRoutine, since Throws(0) logs its error during that call.
    run.ExpectError("Exception in a routine: burnt");
    RoutineHandle before = cook->StartRoutine(Throws(0));
    RoutineHandle later = cook->StartRoutine(Throws(2));
    RoutineHandle nested = cook->StartRoutine(ParentOfThrower());
    cook->StartRoutine(Ticks("survivor", -1));
    EXPECT_FALSE(before.IsRunning());
    EXPECT_TRUE(later.IsRunning());
    run.Step(4);
    Lines lines = TakeTrace();
    // One throw at the start, the nested one in frame 2 and the later one in frame 3.
    EXPECT_EQ(run.CountLogged("Exception in a routine: burnt"), 3u);
    EXPECT_EQ(Count(lines, "parent resumed after a throw"), 0u);
    EXPECT_FALSE(later.IsRunning());
    EXPECT_FALSE(nested.IsRunning());
    EXPECT_EQ(Count(lines, "survivor f5"), 1u);
    EXPECT_EQ(run.engine().Routines().RoutineCount(), 1u);
}

// The refusal is a logged error and a handle that isn't running, not an exception. The body isn't
// entered at all: even the line Ticks records before its first wait is missing.
TEST_F(RoutineTest, StartingOnAnInactiveObjectIsAnError) {
    run.ExpectError("Routine couldn't be started because the scene object 'Cook' is inactive");
    cook->Owner().SetActive(false);
    TakeTrace();
    RoutineHandle handle = cook->StartRoutine(Ticks("never", -1));
    EXPECT_FALSE(handle.IsRunning());
    run.Step();
    EXPECT_EQ(TakeTrace(), Lines{});
    EXPECT_TRUE(run.Logged("Routine couldn't be started because the scene object 'Cook' is inactive"));
}

TEST_F(RoutineTest, CallLaterRunsAfterTheDelayAndCanBeCancelled) {
    const long start = Time::FrameCount();
    cook->CallLater(0.5f, &Probe::Ping);
    cook->CallLater(0, &Probe::Pong);
    run.Step();
    EXPECT_EQ(Count(TakeTrace(), "Cook.Pong"), 1u);
    ASSERT_TRUE(run.RunUntil([] { return Count(*trace, "Cook.Ping") > 0; }, 2));
    // Half a second is 30 frames, counting the single Step above. The call with delay 0 had
    // already run in that Step.
    EXPECT_EQ(Time::FrameCount(), start + 30);

    cook->CallLater(0.1f, &Probe::Ping);
    cook->CancelCallLater();
    TakeTrace();
    // Runs well past the cancelled delay, so a call that was merely postponed would show up.
    run.RunFor(1);
    EXPECT_EQ(Count(TakeTrace(), "Cook.Ping"), 0u);
    EXPECT_EQ(run.engine().Routines().PendingCallCount(), 0u);
}

// The thrown text matters, because the test looks for it in the log.
class Clumsy : public Probe {
public:
    void Drop() { throw std::runtime_error("dropped the plate"); }
};

// The throwing call is queued first, so Ping has to survive a throw in its own pass, and Pong one
// from an earlier frame. Without the fixture's extra frame, ten steps end in frame 10, where the
// routine must still be ticking.
TEST(DelayedCall, ExceptionIsLoggedAndTheOtherCallsAndLaterFramesCarryOn) {
    testing::TestRun run(NoPhysics());
    run.ExpectError("Exception in a delayed call: dropped the plate");
    Clumsy* clumsy = run.NewScene().CreateObject("Clumsy")->AddComponent<Clumsy>();
    clumsy->CallLater(0, &Clumsy::Drop);
    clumsy->CallLater(0, &Clumsy::Ping);
    clumsy->CallLater(0.1f, &Clumsy::Pong);
    clumsy->StartRoutine(Ticks("routine", -1));
    run.Step(10);
    Lines lines = TakeTrace();
    EXPECT_TRUE(run.Logged("Exception in a delayed call: dropped the plate"));
    EXPECT_EQ(Count(lines, "Clumsy.Ping"), 1u);
    EXPECT_EQ(Count(lines, "Clumsy.Pong"), 1u);
    EXPECT_EQ(Count(lines, "routine f10"), 1u);
    EXPECT_EQ(run.engine().Routines().PendingCallCount(), 0u);
}

}  // namespace
}  // namespace simmer::test
