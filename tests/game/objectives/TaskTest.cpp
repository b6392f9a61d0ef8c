/*
 * Drives timed tasks, the manager that shows their panels one after another, and four kitchen
 * tasks through simulated frames, checking what each reports. Tests build a rush, add panels or
 * tasks, adjust them, and only then activate them, because setup has to be complete before the
 * first frame runs. From there a task's Duration controls it: starting the timer begins the task,
 * and running out or EndTimer ends and judges it. Manager tests let the rush start those timers in
 * turn, while kitchen tests start one directly and raise player input during its time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "game/hud/Duration.h"
#include "game/hud/TaskUI.h"
#include "game/input/CircleGestureDetector.h"
#include "game/input/InputHandler.h"
#include "game/input/SwipeDetector.h"
#include "game/objectives/AddIngredientDragTask.h"
#include "game/objectives/AdjustHeatTask.h"
#include "game/objectives/LidTask.h"
#include "game/objectives/StirTask.h"
#include "game/objectives/Task.h"
#include "game/objectives/TaskManager.h"
#include "tests/game/TaskFixture.h"

namespace simmer::hud_test {
namespace {

TEST(Task, BeginsAndEndsWithItsDurationRunningOnlyBetweenAndIsJudgedOnce) {
    Rush r;
    ManualTask* task = r.Panel("Stir", 1);
    std::vector<std::string> events;
    // All four listeners append to one vector, so the later comparison checks the order of the
    // events as well as their number.
    task->OnBegin.AddListener([&](Task*) { events.emplace_back("begin"); });
    task->OnSuccess.AddListener([&](Task*) { events.emplace_back("success"); });
    task->OnFail.AddListener([&](Task*) { events.emplace_back("fail"); });
    task->OnEnd.AddListener([&](Task*) { events.emplace_back("end"); });
    r.list->SetActive(true);
    r.run.Step(30);
    EXPECT_FALSE(task->Active());
    EXPECT_EQ(task->runs, 0);  // idle until its duration starts

    Duration* duration = task->TaskDuration();
    duration->StartTimer();
    EXPECT_TRUE(task->Active());
    EXPECT_TRUE(r.run.Logged("Task begun."));
    r.run.Step(30);
    const int runsHalfway = task->runs;
    // One frame of slack is allowed: thirty steps may give 29 runs if the task does not run in the
    // frame where its time starts.
    EXPECT_GE(runsHalfway, 29);
    // Added to the half second already stepped, this makes about 1.1 seconds, just past the
    // one-second duration.
    r.run.RunFor(0.6);
    EXPECT_FALSE(task->Active());
    EXPECT_TRUE(r.run.Logged("Task ended."));
    EXPECT_TRUE(r.run.Logged("Task - Succesful - Stir"));
    EXPECT_TRUE(task->Successful());
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "success", "end"}));
    // Finalizing comes before judging, so a task can settle its result in the finalize step and
    // have the verdict read it.
    EXPECT_EQ(task->calls, (std::vector<std::string>{"setup", "finalize", "judged"}));

    // Ended again from outside and started again, nothing more happens.
    const int runs = task->runs;
    duration->EndTimer();
    // Winding the duration back by hand lets it start afresh. Otherwise the silence that follows
    // could come from a spent timer instead of from the task refusing a second run.
    duration->End = false;
    duration->CurrentTime = 1;
    duration->StartTimer();
    r.run.Step(10);
    EXPECT_EQ(task->runs, runs);
    EXPECT_EQ(events.size(), 3U);
    EXPECT_EQ(r.run.CountLogged("Task - Succesful - Stir"), 1U);
}

TEST(Task, AFailedOneSaysSoAndOneDisabledBeforeItsTimeNeverBegins) {
  {
    Rush r;
    ManualTask* failing = r.Panel("Lid", 0.5);
    ManualTask* disabled = r.Panel("Heat", 0.5);
    // The verdict has to be set before the time runs out, since it is read when the task is
    // judged.
    failing->verdict = false;
    int fails = 0;
    failing->OnFail.AddListener([&](Task*) { ++fails; });
    r.list->SetActive(true);
    r.run.Step();
    // Disabled after a frame in which it was live but before its timer starts, so only the
    // disabling can explain why it never sets up, runs or ends, even though its half second
    // passes.
    disabled->SetEnabled(false);
    failing->TaskDuration()->StartTimer();
    disabled->TaskDuration()->StartTimer();
    r.run.RunFor(1);
    EXPECT_EQ(fails, 1);
    EXPECT_TRUE(r.run.Logged("Task - Failed - Lid"));
    EXPECT_EQ(disabled->setups, 0);
    EXPECT_EQ(disabled->runs, 0);
    EXPECT_FALSE(disabled->Ended());
  }
    // A duration ended without having started still has its task judged.
    Rush s;
    ManualTask* never = s.Panel("Pot", 5);
    s.list->SetActive(true);
    s.run.Step();
    // No StartTimer comes first, so the task is judged without setup having run. The verdict is
    // left at its default, which passes.
    never->TaskDuration()->EndTimer();
    EXPECT_TRUE(never->Ended());
    EXPECT_EQ(never->setups, 0);
    EXPECT_TRUE(s.run.Logged("Task - Succesful - Pot"));
}

TEST(TaskManager, RevealsThreePanelsInTurnHidingEachAndClosingUpThenAllDone) {
    Rush r;
    for (const char* name : {"First", "Second", "Third"}) r.Panel(name, 1);
    r.Go();
    // Taken before any panel is hidden: firstTop is the slot that each later panel must move up
    // into once those before it have left the layout.
    const float firstTop = r.Top(0);
    const float secondTop = r.Top(1);
    ASSERT_GT(firstTop, secondTop);
    // The count already stands at 1 while the first panel is showing and reaches 3 with the last,
    // so it is not a zero-based index.
    EXPECT_EQ(r.manager->CurrentTask(), 1);
    EXPECT_TRUE(r.uis[0]->GetComponent<Animator>()->IsInState("TaskReveal") || r.run.RunUntil([&] {
        return r.uis[0]->GetComponent<Animator>()->IsInState("TaskReveal");
    }, 0.1));
    // The fill follows the time left, and the next panel waits its turn.
    r.run.RunFor(0.7);
    // Half of a one-second duration is left after 0.7 seconds, so the clock started roughly 0.2
    // seconds into this stretch and not at the moment of the reveal.
    EXPECT_NEAR(r.fills[0]->fill, 0.5f, 0.05f);
    EXPECT_FALSE(r.tasks[1]->Active());

    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The two-second limit leaves room for the wait before the timer starts as well as the
        // one-second duration itself.
        ASSERT_TRUE(r.run.RunUntil([&] { return r.tasks[i]->Ended(); }, 2));
        EXPECT_FLOAT_EQ(r.fills[i]->fill, 0);  // never below empty
        EXPECT_TRUE(r.InLayout(i));            // until its hide has played
        ASSERT_TRUE(r.run.RunUntil([&] { return !r.InLayout(i); }, 1));
        if (i < 2) {
            // One more frame lets the next reveal start and the layout place the remaining panels
            // before they are checked.
            r.run.Step();
            EXPECT_TRUE(r.uis[i + 1]->GetComponent<Animator>()->IsInState("TaskReveal"));
            EXPECT_FLOAT_EQ(r.Top(i + 1), firstTop);  // the rest closed up
            EXPECT_EQ(r.allDone, 0);
        }
    }
    r.run.Step();
    EXPECT_EQ(r.allDone, 1);
    EXPECT_EQ(r.manager->CurrentTask(), 3);
    // Keeps running well past the end to show that completion is announced once and not on every
    // later frame.
    r.run.RunFor(2);
    EXPECT_EQ(r.allDone, 1);
}

TEST(TaskManager, OnlyTheEndOfThePanelShownMovesOnSoNoPanelIsSkipped) {
    Rush r;
    // Five seconds is longer than the test lets any panel run, so every ending here comes from an
    // explicit EndTimer.
    for (const char* name : {"First", "Second", "Third"}) r.Panel(name, 5);
    r.Go();
    ASSERT_TRUE(r.run.RunUntil([&] { return r.tasks[0]->Active(); }, 1));
    Duration* first = r.tasks[0]->TaskDuration();
    first->EndTimer();
    // A repeated end while the first panel is still on its way out must not count as a second
    // advance.
    first->EndTimer();
    // The third panel's time, started and ended out of turn, is not the second's.
    r.tasks[2]->TaskDuration()->EndTimer();
    ASSERT_TRUE(r.run.RunUntil([&] { return r.tasks[1]->Active(); }, 1));
    // This late end belongs to a panel already gone. If it counted, the manager would stand at 3
    // and the second task would have been passed over.
    first->EndTimer();
    r.run.RunFor(1);
    EXPECT_EQ(r.manager->CurrentTask(), 2);
    EXPECT_TRUE(r.tasks[1]->Active());
    EXPECT_EQ(r.allDone, 0);
}

TEST(TaskManager, AHideThatNeverReachesItsStateIsReportedAndTheNextPanelStillComes) {
    Rush r;
    r.Panel("Stuck", 0.5, kStuckController);
    r.Panel("Next", 0.5);
    r.run.ExpectError("Stuck: The hide animation did not reach \"TaskHide\" in 3 seconds");
    r.Go();
    ASSERT_TRUE(r.run.RunUntil([&] { return r.tasks[0]->Ended(); }, 2));
    // Stops 0.2 seconds short of the limit, where the manager must still be waiting. The next wait
    // covers that remainder plus the second panel's reveal.
    r.run.RunFor(TaskUI::kHideTimeLimit - 0.2);
    EXPECT_FALSE(r.tasks[1]->Active());
    ASSERT_TRUE(r.run.RunUntil([&] { return r.tasks[1]->Active(); }, 1));
    // The stuck panel is taken out of the layout even though its animation never reached the
    // hidden state.
    EXPECT_FALSE(r.InLayout(0));
    ASSERT_TRUE(r.run.RunUntil([&] { return r.allDone == 1; }, 2));
}

TEST(TaskManager, BadPanelsAndTasksAreReportedOnceAndTheRushStillEnds) {
  {
    // No tasks listed, a panel with no time of its own and one with no fill.
    Rush r;
    r.Panel<AdjustHeatTask>("Timeless", 1);
    r.Panel<AdjustHeatTask>("Unfilled", 0.5);
    // One missing Duration yields two different errors, because the task and the panel each look
    // for it: the task can never begin, and the panel has no time to wait for.
    Destroy(r.panels[0]->GetComponent<Duration>());
    r.uis[1]->timerBg = {};
    // Empties only the manager's list. The panels still play, and the fixture's own tasks array
    // stays usable for the checks below.
    r.manager->Tasks.clear();
    r.run.ExpectError("Tasks: No item in Tasks list.");
    r.run.ExpectError("Timeless: No Duration on the task's object: it never begins");
    r.run.ExpectError("Timeless: No Duration on the panel: the next panel follows at once");
    r.run.ExpectError("Unfilled: No timer background image");
    r.run.Step();
    r.Go();
    ASSERT_TRUE(r.run.RunUntil([&] { return r.allDone == 1; }, 3));
    EXPECT_TRUE(r.tasks[1]->Ended());
    for (const char* line : {"Tasks: No item in Tasks list.", "Timeless: No Duration on the task's object: it never begins",
                             "Timeless: No Duration on the panel: the next panel follows at once",
                             "Unfilled: No timer background image"}) {
        // Exactly one, because a check repeated each frame would flood the log for as long as the
        // panel is up.
        EXPECT_EQ(r.run.CountLogged(line), 1U) << line;
    }
  }

    // A task given no time, and one with no comments, are named as they are made.
    Rush s;
    // (Kitchen tasks: the engine knows their class.)
    s.Panel<AdjustHeatTask>("Instant", 0);
    s.Panel<AdjustHeatTask>("Quiet", 0.5)->RatingComment = {};
    s.run.ExpectError("Instant: The task's duration must be longer than 0 seconds, not 0");
    s.run.ExpectError("Quiet: The task's RatingComment needs both texts");
    s.Go();
    ASSERT_TRUE(s.run.RunUntil([&] { return s.allDone == 1; }, 3));
    EXPECT_EQ(s.run.CountLogged("Instant: The task's duration must be longer than 0 seconds, not 0"), 1U);
    EXPECT_EQ(s.run.CountLogged("Quiet: The task's RatingComment needs both texts"), 1U);
}

// The four kitchen tasks, each on a panel of the rush, judged by what the player did in its time.
struct KitchenRush : Rush {
    SceneObject* input = scene.CreateObject("Input");
    SceneObject* holder = UiObject(scene, "Holder", canvas);
    SwipeDetector* swipes = nullptr;

    KitchenRush() {
        holder->SetActive(false);
        input->SetActive(false);
        // Both components are added while the object is inactive, so they come alive together when
        // it is switched on, and the step gives them a frame before any test uses them.
        swipes = input->AddComponent<SwipeDetector>();
        input->AddComponent<InputHandler>();
        input->SetActive(true);
        run.Step();
    }

    // Builds a task with a one-second duration under the inactive holder, so the caller can still
    // set its targets before Play. The circle detector goes on before the StirTask that works with
    // it, and both comment texts are filled in because a task lacking them reports an error.
    template <class T>
    T* Kitchen(const std::string& name) {
        SceneObject* o = UiObject(scene, name, holder);
        o->AddComponent<Duration>()->MaxDuration = 1;
        if constexpr (std::is_same_v<T, StirTask>) o->AddComponent<CircleGestureDetector>();
        T* task = o->AddComponent<T>();
        task->RatingComment = {"yes", "no"};
        return task;
    }

    // Activates the holder, starts the timer, and calls during straight away, so its input falls
    // inside the task's second. The 1.2 seconds that follow outlast the duration. A failed ASSERT
    // here leaves only Play, and the calling test carries on.
    void Play(Task& task, const std::function<void()>& during) {
        holder->SetActive(true);
        run.Step();
        task.TaskDuration()->StartTimer();
        during();
        run.RunFor(1.2);
        ASSERT_TRUE(task.Ended());
    }
};

TEST(KitchenTasks, EachSucceedsOnlyOnWhatThePlayerDidInTime) {
    // One row of the table: make builds and configures the task before activation, and during
    // supplies the player's input once its time has started. The two must match, since some during
    // functions cast the task to the type they expect.
    struct Case {
        const char* what;
        std::function<Task*(KitchenRush&)> make;
        std::function<void(KitchenRush&, Task&)> during;
        bool succeeds;
    };
    auto drag = [](bool allIn) {
        return [allIn](KitchenRush& k) {
            auto* task = k.Kitchen<AddIngredientDragTask>("Drag");
            // Two pictures are required and the first is always shown. With allIn false the list
            // is one shown and one hidden, which must fail.
            for (bool shown : {true, allIn}) {
                SceneObject* picture = UiObject(k.scene, "InPot", k.canvas);
                picture->SetActive(shown);
                task->ingredientsRequiredInCookware.emplace_back(picture);
            }
            return task;
        };
    };
    auto heat = [](KitchenRush& k) {
        auto* task = k.Kitchen<AdjustHeatTask>("Heat");
        task->requiredHeatSetting = HeatSetting::Medium;
        return task;
    };
    auto setHeat = [](std::vector<HeatSetting> settings) {
        return [settings](KitchenRush&, Task& t) {
            // Settings are applied in order and the last one decides: High then Medium meets a
            // Medium target, while Medium then High overshoots it.
            for (HeatSetting s : settings) static_cast<AdjustHeatTask&>(t).SetCurrentSetting(s);
        };
    };
    auto lid = [](LidTask::State target) {
        return [target](KitchenRush& k) {
            auto* task = k.Kitchen<LidTask>("Lid");
            SceneObject* lidObject = UiObject(k.scene, "PotLid", k.canvas);
            lidObject->AddComponent<Animator>()->controller = LoadController("SwipedLid", kLidController);
            task->lid = lidObject;
            task->targetState = target;
            return task;
        };
    };
    auto swipe = [](std::vector<SwipeDirection> directions) {
        return [directions](KitchenRush& k, Task&) {
            // The swipe event is static and raised directly, so it would arrive even with the
            // detector off. This separate check shows that the task switched the detector on for
            // its time.
            EXPECT_TRUE(k.swipes->Enabled());
            for (SwipeDirection d : directions) SwipeDetector::OnSwipe().Raise(SwipeData{{}, {}, d});
        };
    };
    auto stir = [](KitchenRush& k) {
        return k.Kitchen<StirTask>("Stir");
    };
    auto circles = [](int clockwise, int counter) {
        return [clockwise, counter](KitchenRush&, Task& t) {
            auto* detector = t.GetComponent<CircleGestureDetector>();
            EXPECT_TRUE(detector->Enabled());
            // Gestures are invoked on the detector's events without drawing any circle, so only
            // the task's counting is under test.
            for (int i = 0; i < counter; ++i) detector->OnCounterClockwiseCircleGesture.Invoke();
            for (int i = 0; i < clockwise; ++i) detector->OnClockwiseCircleGesture.Invoke();
        };
    };
    auto nothing = [](KitchenRush&, Task&) {};
    // Failing rows sit close to passing ones: two clockwise circles pass and one does not, and
    // three counter-clockwise ones add nothing. Diagonals count by their vertical part, so
    // LeftDown puts the lid on and RightUp takes it off, while plain Left does neither.
    const Case cases[] = {
        {"every ingredient in", drag(true), nothing, true},
        {"one ingredient still out", drag(false), nothing, false},
        {"heat set to medium", heat, setHeat({HeatSetting::High, HeatSetting::Medium}), true},
        {"heat never set", heat, nothing, false},
        {"heat past medium", heat, setHeat({HeatSetting::Medium, HeatSetting::High}), false},
        {"lid on by a downward swipe", lid(LidTask::State::PutOn), swipe({SwipeDirection::LeftDown}), true},
        {"lid on, no swipe", lid(LidTask::State::PutOn), swipe({}), false},
        {"lid on, swiped up", lid(LidTask::State::PutOn), swipe({SwipeDirection::Up, SwipeDirection::Left}), false},
        {"lid off by an upward swipe", lid(LidTask::State::TakeOff), swipe({SwipeDirection::Down, SwipeDirection::RightUp}), true},
        {"lid off, swiped down", lid(LidTask::State::TakeOff), swipe({SwipeDirection::Down}), false},
        {"two clockwise circles", stir, circles(2, 0), true},
        {"one clockwise circle", stir, circles(1, 0), false},
        {"counter-clockwise circles only", stir, circles(0, 3), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh rush for every row keeps heat, lid and stir state from carrying over into the
        // next.
        KitchenRush k;
        Task* task = c.make(k);
        k.Play(*task, [&] { c.during(k, *task); });
        EXPECT_EQ(task->Successful(), c.succeeds);
        if (auto* s = dynamic_cast<StirTask*>(task)) {
            EXPECT_FALSE(s->GetComponent<CircleGestureDetector>()->Enabled());
        }
        if (dynamic_cast<LidTask*>(task)) {
            EXPECT_FALSE(k.swipes->Enabled());
            // Swipes after its time change nothing.
            SwipeDetector::OnSwipe().Raise(SwipeData{{}, {}, SwipeDirection::Down});
            SwipeDetector::OnSwipe().Raise(SwipeData{{}, {}, SwipeDirection::Up});
            // Compares whether the target is met with the expected result, so failing rows are
            // covered too: a failed TakeOff task that still listened would reach its target on the
            // late Up swipe.
            EXPECT_EQ(static_cast<LidTask*>(task)->CurrentState() == static_cast<LidTask*>(task)->targetState,
                      c.succeeds);
        }
    }
}

TEST(KitchenTasks, CirclesBeforeTheStirsTimeAreNotItsStirs) {
    KitchenRush k;
    StirTask* task = k.Kitchen<StirTask>("Stir");
    k.holder->SetActive(true);
    k.run.Step();
    auto* detector = task->GetComponent<CircleGestureDetector>();
    EXPECT_FALSE(detector->Enabled());
    // Invoking the event bypasses the disabled detector, so it is the task itself that must ignore
    // this circle.
    detector->OnClockwiseCircleGesture.Invoke();
    k.Play(*task, [&] { detector->OnClockwiseCircleGesture.Invoke(); });
    // Counting the early circle would give two, which is enough to succeed, so both the count and
    // the verdict would change.
    EXPECT_EQ(task->CurrentStirCount(), 1);
    EXPECT_FALSE(task->Successful());
}

TEST(KitchenTasks, EachMatchingSwipeTellsTheLid) {
    KitchenRush k;
    auto* task = k.Kitchen<LidTask>("Lid");
    SceneObject* lidObject = UiObject(k.scene, "PotLid", k.canvas);
    auto* animator = lidObject->AddComponent<Animator>();
    animator->controller = LoadController("SwipedLid", kLidController);
    task->lid = lidObject;
    int ons = 0;
    // The target is left at its default, and the downward swipes below match it.
    task->OnLidOn.AddListener([&] { ++ons; });
    k.Play(*task, [&] {
        SwipeDetector::OnSwipe().Raise(SwipeData{{}, {}, SwipeDirection::Down});
        // The animator needs a frame to act on the swipe before its state can be read.
        k.run.Step();
        EXPECT_TRUE(animator->IsInState("On"));
        // The lid is already on, yet this swipe still matches the target and so raises the event a
        // second time.
        SwipeDetector::OnSwipe().Raise(SwipeData{{}, {}, SwipeDirection::RightDown});
    });
    EXPECT_EQ(ons, 2);  // each matching swipe
}

TEST(KitchenTasks, ALidTaskEndedBeforeItBeganIsNotMet) {
    // Both targets are tried because an untouched lid might happen to agree with one of them.
    // Neither may pass when the task never began.
    for (LidTask::State target : {LidTask::State::PutOn, LidTask::State::TakeOff}) {
        KitchenRush k;
        auto* task = k.Kitchen<LidTask>("Lid");
        task->targetState = target;
        k.holder->SetActive(true);
        k.run.Step();
        task->TaskDuration()->EndTimer();
        EXPECT_TRUE(task->Ended());
        EXPECT_FALSE(task->Successful());
    }
}

TEST(KitchenTasks, AnEmptyIngredientListIsReportedAndMet) {
    KitchenRush e;
    auto* empty = e.Kitchen<AddIngredientDragTask>("Empty");
    // An empty list is reported as a setup mistake but still succeeds, since no required
    // ingredient is missing.
    e.run.ExpectError("Empty: No ingredient(s) in required list.");
    e.Play(*empty, [] {});
    EXPECT_TRUE(empty->Successful());
}

}  // namespace
}  // namespace simmer::hud_test
