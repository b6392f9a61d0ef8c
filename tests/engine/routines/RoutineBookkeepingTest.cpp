/*
 * Checks what the scheduler does with its routines and delayed calls when they are stopped or
 * cancelled at awkward moments: by a neighbour in the same pass, by a routine they started
 * themselves, or in large numbers. Helper routines write labelled lines into the shared trace, and
 * the tests read that trace together with the scheduler's counts and the handles. TakeTrace also
 * empties the trace, so a call whose result is ignored throws away the lines up to that point. The
 * order in which routines are started matters, since they are resumed in that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/TestRun.h"
#include "tests/engine/Probe.h"

// How the scheduler keeps its books when routines stop each other, end in
// numbers, or have their delayed calls cancelled.
namespace simmer::test {
namespace {

// Records its label when the routine's frame is destroyed.
struct Farewell {
    std::string label;
    ~Farewell() { Record(label + " gone"); }
};

// The lines routines recorded, without the probes' own calls ("Cook.Update").
Lines FromRoutines(const Lines& lines) {
    // A dot marks a probe's own line, so routine labels must not contain one.
    Lines out;
    for (const auto& line : lines) {
        if (line.find('.') == std::string::npos) out.push_back(line);
    }
    return out;
}

// Never ends by itself, so its "gone" line means that somebody stopped it. The local exists once
// StartRoutine returns, as a routine runs at once up to its first wait.
Routine Lingers(std::string label) {
    Farewell farewell{label};
    for (;;) co_await NextFrame();
}

// Takes a pointer to the handle and reads it only after the first wait, so the caller may start
// the victim and fill in the handle afterwards.
Routine StopsThenTicks(Probe* stopper, RoutineHandle* victim, std::string label) {
    co_await NextFrame();
    stopper->StopRoutine(*victim);
    Record(label + Frame());
    co_await NextFrame();
    Record(label + Frame());
}

class RoutineBookkeeping : public ::testing::Test {
protected:
    // Declared first because the members below are initialised from it, in order of declaration.
    testing::TestRun run{NoPhysics()};
    Scene& scene = run.NewScene();
    Probe* cook = AddProbe(scene, "Cook");
    Probe* helper = AddProbe(scene, "Helper");

    // Uses up frame 1, so the first Step in a test is frame 2.
    void SetUp() override {
        run.Step();
        TakeTrace();
    }
};

// The stopper was started first and so is resumed first in frame 2. The victim loses its turn in
// that same pass: no "victim f2" appears.
TEST_F(RoutineBookkeeping, ARoutineStoppedByAnEarlierOneInThePassIsNotResumedInIt) {
    RoutineHandle victim;
    cook->StartRoutine(StopsThenTicks(cook, &victim, "stopper"));
    victim = helper->StartRoutine(Ticks("victim", -1));
    TakeTrace();
    run.Step(2);
    EXPECT_EQ(FromRoutines(TakeTrace()), (Lines{"stopper f2", "stopper f3"}));
    EXPECT_FALSE(victim.IsRunning());
    EXPECT_EQ(run.engine().Routines().RoutineCount(), 0u);
}

// The same pair started the other way round: the victim has had its turn in frame 2 before the
// stopper reaches it, and has none in frame 3.
TEST_F(RoutineBookkeeping, ARoutineStoppedByALaterOneInThePassRanOnceInIt) {
    RoutineHandle victim = helper->StartRoutine(Ticks("victim", -1));
    cook->StartRoutine(StopsThenTicks(cook, &victim, "stopper"));
    TakeTrace();
    run.Step(2);
    EXPECT_EQ(FromRoutines(TakeTrace()), (Lines{"victim f2", "stopper f2", "stopper f3"}));
}

// Has no wait, so all of it runs inside the StartRoutine call that starts it.
Routine StopsAtOnce(Probe* p, RoutineHandle* victim) {
    p->StopRoutine(*victim);
    Record("stopped the outer routine");
    co_return;
}

// The first wait gives the test time to store the handle that self points to.
Routine StartsAStopper(Probe* other, RoutineHandle* self) {
    co_await NextFrame();
    other->StartRoutine(StopsAtOnce(other, self));
    Record("outer carries on" + Frame());
    co_await NextFrame();
    Record("outer resumed" + Frame());
}

// The outer routine is still on the call stack when it is stopped, in the middle of its own
// StartRoutine call. It therefore finishes the stretch it is in and ends at the following
// co_await.
TEST_F(RoutineBookkeeping, StoppingTheRoutineThatStartedYouEndsItAtItsNextWait) {
    RoutineHandle outer;
    outer = cook->StartRoutine(StartsAStopper(helper, &outer));
    run.Step(3);
    Lines lines = TakeTrace();
    EXPECT_EQ(Count(lines, "stopped the outer routine"), 1u);
    EXPECT_EQ(Count(lines, "outer carries on f2"), 1u);  // it runs on to its wait
    EXPECT_EQ(Starting(lines, "outer resumed"), Lines{});
    EXPECT_FALSE(outer.IsRunning());
    EXPECT_EQ(run.engine().Routines().RoutineCount(), 0u);
}

TEST_F(RoutineBookkeeping, StopAllEndsAComponentsRoutinesOldestFirst) {
    cook->StartRoutine(Lingers("first"));
    cook->StartRoutine(Lingers("second"));
    helper->StartRoutine(Lingers("other"));
    cook->StartRoutine(Lingers("third"));
    run.Step();
    TakeTrace();
    // No Step follows before the trace is read: the frames are destroyed within the call itself.
    cook->StopAllRoutines();
    EXPECT_EQ(TakeTrace(), (Lines{"first gone", "second gone", "third gone"}));
    // Stopping one by one from the middle keeps the rest linked.
    RoutineHandle a = cook->StartRoutine(Lingers("a"));
    RoutineHandle b = cook->StartRoutine(Lingers("b"));
    RoutineHandle c = cook->StartRoutine(Lingers("c"));
    // Takes out b from the middle and then c from the end, so d has to be linked behind a. The
    // final stop then gives "a gone" before "d gone".
    cook->StopRoutine(b);
    cook->StopRoutine(c);
    RoutineHandle d = cook->StartRoutine(Lingers("d"));
    cook->StopAllRoutines();
    EXPECT_EQ(TakeTrace(), (Lines{"b gone", "c gone", "a gone", "d gone"}));
    // The helper's "other" is the one left.
    EXPECT_EQ(run.engine().Routines().RoutineCount(), 1u);
}

TEST_F(RoutineBookkeeping, ManyRoutinesEndingLeaveTheOthersRunningAndTheirHandlesWorking) {
    constexpr int kCount = 300;
    std::vector<Probe*> probes;
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < kCount; ++i) {
        probes.push_back(AddProbe(scene, "P" + std::to_string(i)));
        handles.push_back(probes.back()->StartRoutine(Ticks("r" + std::to_string(i), -1)));
    }
    run.Step();
    // Stops the 150 even ones and leaves the 150 odd ones.
    for (int i = 0; i < kCount; i += 2) probes[i]->StopRoutine(handles[i]);
    // Destroying the frames of half of them makes the scheduler sweep its list.
    run.Step();
    TakeTrace();
    run.Step();
    Lines lines = TakeTrace();
    for (int i = 0; i < kCount; ++i) {
        const std::string line = "r" + std::to_string(i) + Frame();
        EXPECT_EQ(Count(lines, line), i % 2 ? 1u : 0u) << line;
        EXPECT_EQ(handles[i].IsRunning(), i % 2 == 1) << i;
    }
    // Each handle still stops its own routine and no other.
    for (int i = 1; i < kCount; i += 4) probes[i]->StopRoutine(handles[i]);
    // The loop above stopped 1, 5, 9 up to 297, which is 75 of the 150. The other 75 are those
    // with i % 4 == 3.
    EXPECT_EQ(run.engine().Routines().RoutineCount(), static_cast<std::size_t>(kCount / 4));
    run.Step();
    lines = TakeTrace();
    for (int i = 0; i < kCount; ++i) {
        const std::string line = "r" + std::to_string(i) + Frame();
        EXPECT_EQ(Count(lines, line), i % 4 == 3 ? 1u : 0u) << line;
    }
}

TEST_F(RoutineBookkeeping, ACancelDropsTheCallsMadeBeforeItAndNoneMadeAfter) {
    cook->CallLater(0.1f, &Probe::Ping);
    cook->CallLater(0.2f, &Probe::Ping);
    helper->CallLater(0.1f, &Probe::Pong);
    cook->CancelCallLater();
    // Only the helper's call is left: a cancel reaches no further than its own component.
    EXPECT_EQ(run.engine().Routines().PendingCallCount(), 1u);
    cook->CallLater(0.1f, &Probe::Pong);
    EXPECT_EQ(run.engine().Routines().PendingCallCount(), 2u);
    run.RunFor(0.5f);
    Lines later = TakeTrace();
    EXPECT_EQ(Count(later, "Cook.Ping"), 0u);
    EXPECT_EQ(Count(later, "Cook.Pong"), 1u);
    EXPECT_EQ(Count(later, "Helper.Pong"), 1u);
    EXPECT_EQ(run.engine().Routines().PendingCallCount(), 0u);

    // A call that cancels its own component's calls: the later ones of the same pass do not run.
    struct Canceller : Probe {
        void CancelAll() {
            Record("Cancel");
            CancelCallLater();
        }
    };
    auto* canceller = scene.CreateObject("Canceller")->AddComponent<Canceller>();
    canceller->CallLater(0, &Canceller::CancelAll);
    // Due in the same pass as CancelAll but queued behind it, so it must be dropped although its
    // time has come. The helper's call, queued last, still runs.
    canceller->CallLater(0, &Canceller::Ping);
    helper->CallLater(0, &Probe::Pong);
    run.Step();
    Lines lines = TakeTrace();
    EXPECT_EQ(Count(lines, "Cancel"), 1u);
    EXPECT_EQ(Count(lines, "Canceller.Ping"), 0u);
    EXPECT_EQ(Count(lines, "Helper.Pong"), 1u);
}

}  // namespace
}  // namespace simmer::test
