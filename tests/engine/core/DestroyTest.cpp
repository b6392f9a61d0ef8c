/*
 * Follows objects and components from the call to Destroy to their end: they work on until the
 * frame is over, then get OnDisable and OnDestroy, and a Ref to them reads empty. Routines and
 * delayed calls are followed too, as they end with their component. Many of the tests step once to
 * get the Start calls out of the way, then destroy something and step again to see the result.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/testing/TestRun.h"
#include "tests/engine/Probe.h"

namespace simmer::test {
namespace {

TEST(Destroy, IsDeferredToTheEndOfTheFrameAndRunsDisableThenDestroyDepthFirst) {
    testing::TestRun run(NoPhysics());
    Scene& scene = run.NewScene();
    Probe* pot = AddProbe(scene, "Pot", nullptr, {.onUpdate = [](Probe& p) {
                              // The probe destroys its own object in the middle of an Update, so
                              // the remaining calls of frame 2 show that nothing is cut short.
                              if (Time::FrameCount() == 2) Destroy(&p.Owner());
                          }});
    SceneObject& potObject = pot->Owner();
    Probe* lid = AddProbe(scene, "Lid", &potObject);
    potObject.AddComponent<Probe>(Hooks{.label = "Pot#2"});
    Ref<SceneObject> potRef = &potObject;
    Ref<Probe> lidRef = lid;
    run.Step();
    TakeTrace();

    run.Step();
    // Updates follow the order of adding: Pot, Lid, Pot#2. Teardown goes object by object instead,
    // so Pot#2 comes before the child Lid, and all the disables come before the destroys.
    EXPECT_EQ(TakeTrace(), (Lines{"Pot.Update", "Lid.Update", "Pot#2.Update", "Pot.AfterUpdate", "Lid.AfterUpdate",
                                  "Pot#2.AfterUpdate", "Pot.OnDisable", "Pot#2.OnDisable", "Lid.OnDisable",
                                  "Pot.OnDestroy", "Pot#2.OnDestroy", "Lid.OnDestroy"}));
    EXPECT_FALSE(potRef);
    EXPECT_FALSE(lidRef);
    EXPECT_EQ(scene.RootCount(), 0u);

    run.Step();
    EXPECT_EQ(TakeTrace(), Lines{});
}

TEST(Destroy, TargetStaysUsableUntilTheFrameEnds) {
    testing::TestRun run(NoPhysics());
    Scene& scene = run.NewScene();
    Probe* pan = AddProbe(scene, "Pan");
    Ref<Probe> ref = pan;
    run.Step();
    // Called between steps, Destroy takes effect at the end of the next one, so Pan is updated
    // once more and reaches two updates.
    Destroy(&pan->Owner());
    Destroy(&pan->Owner());  // twice is once
    EXPECT_TRUE(ref);
    EXPECT_EQ(scene.Find("Pan"), &pan->Owner());
    run.Step();
    EXPECT_FALSE(ref);
    Lines lines = TakeTrace();
    EXPECT_EQ(Count(lines, "Pan.OnDestroy"), 1u);
    EXPECT_EQ(Count(lines, "Pan.Update"), 2u);  // including the frame it was destroyed in
}

TEST(Destroy, DestroyingAComponentLeavesItsObjectAndSiblings) {
    testing::TestRun run(NoPhysics());
    Scene& scene = run.NewScene();
    SceneObject* stove = scene.CreateObject("Stove");
    Probe* burner = stove->AddComponent<Probe>(Hooks{.label = "Burner"});
    stove->AddComponent<Probe>(Hooks{.label = "Knob"});
    run.Step();
    TakeTrace();

    Destroy(burner);
    run.Step();
    EXPECT_EQ(TakeTrace(), (Lines{"Burner.Update", "Knob.Update", "Burner.AfterUpdate", "Knob.AfterUpdate",
                                  "Burner.OnDisable", "Burner.OnDestroy"}));
    ASSERT_EQ(stove->ComponentCount(), 1u);
    EXPECT_EQ(stove->GetComponent<Probe>()->Label(), "Knob");
    run.Step();
    EXPECT_EQ(Only(TakeTrace(), ".Update"), Lines{"Knob.Update"});
}

TEST(Destroy, DestroyCallsThatDestroyMoreAreHandledInTheSameFrame) {
    testing::TestRun run(NoPhysics());
    Scene& scene = run.NewScene();
    // Ticket is destroyed from inside OnDestroy, when the end-of-frame work is already under way.
    // It must be gone after the same step.
    AddProbe(scene, "Order", nullptr, {.onDestroy = [](Probe& p) { Destroy(p.Owner().GetScene().Find("Ticket")); }});
    AddProbe(scene, "Ticket");
    run.Step();
    Destroy(scene.Find("Order"));
    run.Step();
    EXPECT_EQ(scene.RootCount(), 0u);
    EXPECT_EQ(Count(TakeTrace(), "Ticket.OnDestroy"), 1u);
}

TEST(Destroy, ObjectThatWasNeverActiveGetsNoDisableOrDestroyCall) {
    testing::TestRun run(NoPhysics());
    Scene& scene = run.NewScene();
    SceneObject* hidden = scene.CreateObject("Hidden");
    // Deactivated before the probe is added, so the probe never gets OnCreate and has no OnDestroy
    // to match it. It is still freed, as the empty Ref shows.
    hidden->SetActive(false);
    Ref<Probe> ref = hidden->AddComponent<Probe>();
    Destroy(hidden);
    run.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(TakeTrace(), Lines{});
}

TEST(Destroy, RoutinesAndDelayedCallsDieWithTheirComponent) {
    testing::TestRun run(NoPhysics());
    Scene& scene = run.NewScene();
    Probe* timer = AddProbe(scene, "Timer");
    Probe* other = AddProbe(scene, "Other");
    timer->StartRoutine(Ticks("timer", -1));
    // Half a second outlasts the few frames before Destroy, so this call is still waiting when
    // Timer goes.
    timer->CallLater(0.5f, &Probe::Ping);
    other->StartRoutine(Ticks("other", -1));
    run.Step(2);
    Destroy(timer);
    run.Step();
    // The routine that remains belongs to Other.
    EXPECT_EQ(run.engine().Routines().RoutineCount(), 1u);
    EXPECT_EQ(run.engine().Routines().PendingCallCount(), 0u);
    TakeTrace();

    run.RunFor(1);
    Lines lines = TakeTrace();
    EXPECT_EQ(Count(lines, "Timer.Ping"), 0u);
    EXPECT_EQ(Count(lines, "timer f10"), 0u);
    // Shows that frame 10 was reached, so the missing "timer f10" is not due to too few frames.
    EXPECT_EQ(Count(lines, "other f10"), 1u);
}

TEST(Destroy, DeactivatingStopsRoutinesButDisablingDoesNot) {
    testing::TestRun run(NoPhysics());
    Scene& scene = run.NewScene();
    Probe* mixer = AddProbe(scene, "Mixer");
    Probe* fan = AddProbe(scene, "Fan");
    mixer->StartRoutine(Ticks("mixer", -1));
    fan->StartRoutine(Ticks("fan", -1));
    run.Step();

    mixer->SetEnabled(false);
    fan->Owner().SetActive(false);
    TakeTrace();
    run.Step(2);
    // Mixer has only its component disabled and its routine ticks on; Fan's whole object is
    // inactive, which ends its routine.
    EXPECT_EQ(TakeTrace(), (Lines{"mixer f2", "mixer f3"}));

    // Coming back on does not bring a stopped routine back.
    fan->Owner().SetActive(true);
    run.Step();
    EXPECT_EQ(Count(TakeTrace(), "fan f4"), 0u);
    EXPECT_EQ(run.engine().Routines().RoutineCount(), 1u);
}

}  // namespace
}  // namespace simmer::test
