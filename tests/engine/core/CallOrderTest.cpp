/*
 * Pins down the order of lifecycle, per-frame and teardown calls through scene loads, activation,
 * physics steps and the end of a run. Probes write lines such as "Root.OnCreate" to a trace, the
 * tests drive the engine with LoadSceneNow, Step or RunFor, and TakeTrace hands over the lines
 * gathered since it was last called. A bare TakeTrace() therefore throws setup lines away before
 * the step of interest. Hooks given to AddProbe let a probe change the scene from inside one of
 * its own calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/SceneManager.h"
#include "engine/testing/TestRun.h"
#include "tests/engine/Probe.h"

namespace simmer::test {
namespace {

// Records only its own end; for objects whose per-frame calls would clutter a trace.
class Watcher : public Component {
public:
    void OnDisable() override { Record(Name() + ".OnDisable"); }
    void OnDestroy() override { Record(Name() + ".OnDestroy"); }
};

TEST(CallOrder, SceneLoadCreatesAndEnablesEverythingInHierarchyOrderBeforeAnyStart) {
    testing::TestRun run(NoPhysics());
    SceneManager::RegisterScene("Kitchen", [](Scene& s) {
        SceneObject* root = &AddProbe(s, "Root")->Owner();
        Probe* shelf = AddProbe(s, "Shelf", root);
        shelf->Owner().AddComponent<Probe>(Hooks{.label = "Shelf#2"});
        AddProbe(s, "Jar", &shelf->Owner());
        AddProbe(s, "Stove", root);
        AddProbe(s, "Counter");
    });

    run.engine().LoadSceneNow("Kitchen");
    // The order is depth first: both components of Shelf come before its child Jar, and Jar comes
    // before Stove, the sibling of Shelf. Counter is a second root and comes last.
    const Lines order = {"Root", "Shelf", "Shelf#2", "Jar", "Stove", "Counter"};
    Lines expected;
    for (const auto& name : order) {
        // Each component gets OnCreate and OnEnable as a pair before the next one has its turn;
        // the load does not make all the OnCreate calls first.
        expected.push_back(name + ".OnCreate");
        expected.push_back(name + ".OnEnable");
    }
    EXPECT_EQ(TakeTrace(), expected);

    run.Step();
    Lines frame = TakeTrace();
    Lines starts = Only(frame, ".Start");
    // This has to be an ASSERT, because the loop below indexes starts by the length of order.
    ASSERT_EQ(starts.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(starts[i], order[i] + ".Start");
    // Counter is the last to start, so an Update after this position comes after every Start.
    auto lastStart = Position(frame, "Counter.Start");
    for (const auto& name : order) EXPECT_GT(Position(frame, name + ".Update"), lastStart) << name;
    EXPECT_EQ(Only(frame, ".Update").size(), order.size());
}

TEST(CallOrder, DisabledComponentIsCreatedAtLoadButStartsOnlyOnceEnabled) {
    testing::TestRun run(NoPhysics());
    // The component is switched off while the scene is being built, before the load makes its
    // creation calls, so OnEnable is left out but OnCreate is not.
    SceneManager::RegisterScene("Kitchen", [](Scene& s) { AddProbe(s, "Timer")->SetEnabled(false); });
    Scene& scene = run.engine().LoadSceneNow("Kitchen");
    EXPECT_EQ(TakeTrace(), Lines{"Timer.OnCreate"});

    run.Step(3);
    EXPECT_EQ(TakeTrace(), Lines{});

    auto* timer = scene.Find("Timer")->GetComponent<Probe>();
    timer->SetEnabled(true);
    // OnEnable runs inside SetEnabled itself, whereas Start waits for the next step.
    EXPECT_EQ(TakeTrace(), Lines{"Timer.OnEnable"});
    run.Step();
    EXPECT_EQ(TakeTrace(), (Lines{"Timer.Start", "Timer.Update", "Timer.AfterUpdate"}));
}

TEST(CallOrder, ObjectActivatedDuringCreationCallsIsCreatedOnceAndStartsBeforeTheFirstUpdate) {
    testing::TestRun run(NoPhysics());
    SceneManager::RegisterScene("Kitchen", [](Scene& s) {
        // Manager precedes Late in the hierarchy, so Late is activated while the load is still
        // making its creation calls. Both the activation and the load could then reach Late, which
        // is why its calls are counted.
        AddProbe(s, "Manager", nullptr,
                 {.onCreate = [](Probe& p) { p.Owner().GetScene().Find("Late")->SetActive(true); }});
        AddProbe(s, "Late")->Owner().SetActive(false);
        AddProbe(s, "After");
    });
    run.engine().LoadSceneNow("Kitchen");
    Lines load = TakeTrace();
    EXPECT_EQ(Count(load, "Late.OnCreate"), 1u);
    EXPECT_EQ(Count(load, "Late.OnEnable"), 1u);
    EXPECT_GT(Position(load, "Late.OnCreate"), Position(load, "Manager.OnCreate"));
    EXPECT_LT(Position(load, "Late.OnCreate"), Position(load, "Late.OnEnable"));
    EXPECT_EQ(Only(load, ".Start"), Lines{});

    run.Step();
    Lines frame = TakeTrace();
    EXPECT_EQ(Only(frame, ".Start").size(), 3u);
    EXPECT_EQ(Count(frame, "Late.Start"), 1u);
    // Manager comes first in the scene, so its Update stands for the first Update of the frame.
    EXPECT_LT(Position(frame, "Late.Start"), Position(frame, "Manager.Update"));
    EXPECT_EQ(Count(frame, "Late.Update"), 1u);
}

TEST(CallOrder, ObjectActivatedDuringStartGetsItsCallsAfterTheOtherStartsInTheSameFrame) {
    testing::TestRun run(NoPhysics());
    SceneManager::RegisterScene("Kitchen", [](Scene& s) {
        AddProbe(s, "Manager", nullptr,
                 {.onStart = [](Probe& p) { p.Owner().GetScene().Find("Late")->SetActive(true); }});
        AddProbe(s, "Late")->Owner().SetActive(false);
        AddProbe(s, "After");
    });
    run.engine().LoadSceneNow("Kitchen");
    TakeTrace();

    run.Step();
    // Late.OnCreate and Late.OnEnable run inside Manager's Start, ahead of After.Start. Late.Start
    // joins the end of the starts, and Late stays behind After in the update passes although it
    // was added to the scene earlier.
    EXPECT_EQ(TakeTrace(),
              (Lines{"Manager.Start", "Late.OnCreate", "Late.OnEnable", "After.Start", "Late.Start", "Manager.Update",
                     "After.Update", "Late.Update", "Manager.AfterUpdate", "After.AfterUpdate", "Late.AfterUpdate"}));
}

TEST(CallOrder, FramePhasesRunInOrder) {
    EngineOptions options = testing::TestRun::DefaultOptions();
    options.fixedDeltaTime = options.frameTime;  // exactly one physics step a frame
    testing::TestRun run(options);
    run.engine().physicsStep = [](float) { Record("physics"); };
    run.engine().inputPhase = [] { Record("input"); };
    run.engine().renderPhase = [] { Record("render"); };

    Scene& scene = run.NewScene();
    scene.CreateObject("Doomed")->AddComponent<Watcher>();
    AddProbe(scene, "P", nullptr,
             {.onStart =
                  [](Probe& p) {
                      // The routine runs its first part at once, so "routine f1" follows P.Start
                      // directly. The call with a delay of 0 does not run in this frame; Ping
                      // comes in frame 2, after the routine.
                      p.StartRoutine(Ticks("routine", -1));
                      p.CallLater(0, &Probe::Ping);
                  },
              .onLateUpdate =
                  [](Probe& p) {
                      // Destroy is called during AfterUpdate, yet Doomed gets its calls after the
                      // render phase, at the end of the frame.
                      if (Time::FrameCount() == 2) Destroy(p.Owner().GetScene().Find("Doomed"));
                  }});
    TakeTrace();

    run.Step();
    EXPECT_EQ(TakeTrace(), (Lines{"P.Start", "routine f1", "P.PhysicsStep", "physics", "input", "P.Update",
                                  "P.AfterUpdate", "render"}));
    run.Step();
    EXPECT_EQ(TakeTrace(), (Lines{"P.PhysicsStep", "physics", "input", "P.Update", "routine f2", "P.Ping",
                                  "P.AfterUpdate", "render", "Doomed.OnDisable", "Doomed.OnDestroy"}));
}

TEST(CallOrder, PhysicsStepsFollowScaledTime) {
    struct Case {
        float fixedDeltaTime;
        float timeScale;
        int stepsPerSecond;
    };
    // The expected count for one second is timeScale / fixedDeltaTime: 0.5 / 0.02 gives 25, and a
    // scale of 0 gives no steps.
    for (const Case& c : {Case{1.0f / 60, 1, 60}, Case{0.02f, 1, 50}, Case{1.0f / 120, 1, 120}, Case{0.02f, 0.5f, 25},
                          Case{0.02f, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << "fixed " << c.fixedDeltaTime << " scale " << c.timeScale);
        EngineOptions options = testing::TestRun::DefaultOptions();
        options.fixedDeltaTime = c.fixedDeltaTime;
        testing::TestRun run(options);
        int steps = 0;
        run.engine().physicsStep = [&steps](float) { ++steps; };
        Probe* p = AddProbe(run.NewScene(), "P");
        Time::SetTimeScale(c.timeScale);
        run.RunFor(1.0);
        EXPECT_EQ(steps, c.stepsPerSecond);
        EXPECT_EQ(static_cast<int>(Count(*trace, "P.PhysicsStep")), c.stepsPerSecond);
        // Updates follow frames and not scaled time, so there are 60 even when the scale is 0.
        EXPECT_EQ(p->updates, 60);
    }
}

TEST(CallOrder, ComponentEnabledDuringUpdateIsFirstUpdatedNextFrameAndOneDisabledIsSkipped) {
    bool armed = false;
    testing::TestRun run(NoPhysics());
    Scene& scene = run.NewScene();
    // The hook does nothing until armed is set, and clears it again so that the changes happen in
    // one frame only.
    AddProbe(scene, "A", nullptr, {.onUpdate = [&armed](Probe& p) {
                 if (!armed) return;
                 armed = false;
                 Scene& s = p.Owner().GetScene();
                 s.Find("C")->GetComponent<Probe>()->SetEnabled(false);
                 s.Find("D")->GetComponent<Probe>()->SetEnabled(true);
                 AddProbe(s, "E");
             }});
    AddProbe(scene, "B");
    AddProbe(scene, "C");
    Probe* d = AddProbe(scene, "D");
    run.Step();
    // D has already been through a full step here, so enabling it later is a return and not a
    // first start.
    d->SetEnabled(false);
    TakeTrace();

    armed = true;
    run.Step();
    Lines frame = TakeTrace();
    // A updates first. C, later in the same pass, is skipped as soon as it is disabled, while D
    // and E have to wait for the next frame although their OnEnable has already run.
    EXPECT_EQ(Only(frame, ".Update"), (Lines{"A.Update", "B.Update"}));
    EXPECT_EQ(Count(frame, "D.OnEnable"), 1u);
    EXPECT_EQ(Count(frame, "C.OnDisable"), 1u);
    EXPECT_EQ(Count(frame, "E.OnEnable"), 1u);

    run.Step();
    Lines updates = Only(TakeTrace(), ".Update");
    // Sorted because only who is updated matters here, not where D and E fall in the order.
    std::sort(updates.begin(), updates.end());
    EXPECT_EQ(updates, (Lines{"A.Update", "B.Update", "D.Update", "E.Update"}));
}

TEST(CallOrder, EndingTheRunDisablesThenDestroysEverySceneNewestFirst) {
    Lines ended;  // the run's own trace goes with the run
    {
        testing::TestRun run;
        // The name is captured by value because the hooks outlive this call; the list is captured
        // by reference and outlives the run.
        auto recording = [&ended](std::string name) {
            return Hooks{.onDisable = [&ended, name](Probe&) { ended.push_back(name + ".OnDisable"); },
                         .onDestroy =
                             [&ended, name](Probe& p) {
                                 ended.push_back(name + ".OnDestroy");
                                 // Creating an object during teardown must neither keep the scene
                                 // alive nor stop the remaining calls.
                                 p.Owner().GetScene().CreateObject("Crumb");  // left behind on the way out
                             }};
        };
        Scene& first = run.NewScene("First");
        AddProbe(first, "A", nullptr, recording("A"));
        AddProbe(first, "A2", nullptr, recording("A2"));
        Scene& second = run.NewScene("Second");
        AddProbe(second, "B", nullptr, recording("B"));
        run.Step();
        EXPECT_EQ(ended, Lines{});
    }
    // Second is newer, so B gets both its calls before First is touched. Within First, both
    // OnDisable calls come before the first OnDestroy.
    EXPECT_EQ(ended,
              (Lines{"B.OnDisable", "B.OnDestroy", "A.OnDisable", "A2.OnDisable", "A.OnDestroy", "A2.OnDestroy"}));
}

TEST(CallOrder, ExceptionInALifecycleCallIsLoggedAndTheRestOfTheSceneCarriesOn) {
    struct Case {
        const char* call;
        // A pointer to a member of Hooks lets one loop break a different hook in each case.
        Hook Hooks::*hook;
        const char* logged;
    };
    const Case cases[] = {
        {"OnCreate", &Hooks::onCreate, "Broken (simmer::test::Probe) OnCreate: lid stuck"},
        {"OnEnable", &Hooks::onEnable, "Broken (simmer::test::Probe) OnEnable: lid stuck"},
        {"Start", &Hooks::onStart, "Broken (simmer::test::Probe) Start: lid stuck"},
        {"Update", &Hooks::onUpdate, "Broken (simmer::test::Probe) per-frame call: lid stuck"},
        {"AfterUpdate", &Hooks::onLateUpdate, "Broken (simmer::test::Probe) per-frame call: lid stuck"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        testing::TestRun run(NoPhysics());
        // Announced before the load, because OnCreate and OnEnable already throw there and an
        // unannounced error line fails the test.
        run.ExpectError(c.logged);
        SceneManager::RegisterScene("Kitchen", [hook = c.hook](Scene& s) {
            Hooks broken;
            broken.*hook = [](Probe&) { throw std::runtime_error("lid stuck"); };
            Probe* b = AddProbe(s, "Broken", nullptr, std::move(broken));
            // Lid is a child of the broken object and Pot a later root, so the test notices if
            // either the subtree or the rest of the scene is dropped after the throw.
            AddProbe(s, "Lid", &b->Owner());
            AddProbe(s, "Pot");
        });
        run.engine().LoadSceneNow("Kitchen");
        run.Step(2);
        Lines lines = TakeTrace();
        for (const char* name : {"Lid", "Pot"}) {
            for (const char* call : {".OnCreate", ".OnEnable", ".Start"}) {
                EXPECT_EQ(Count(lines, std::string(name) + call), 1u) << name << call;
            }
            EXPECT_EQ(Count(lines, std::string(name) + ".Update"), 2u) << name;
        }
        EXPECT_TRUE(run.Logged(c.logged));
    }
}

}  // namespace
}  // namespace simmer::test
