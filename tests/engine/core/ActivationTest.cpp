/*
 * Checks which lifecycle calls components get, and in what order, as objects are switched on and
 * off, disabled or moved to another parent. Probes add lines such as "Pan.OnEnable" to a shared
 * trace; TakeTrace returns what has gathered since it was last called, so each comparison covers
 * only the steps just before it. Creation and enabling happen within the call that activates an
 * object, while Start waits for a later frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/testing/TestRun.h"
#include "tests/engine/Probe.h"

namespace simmer::test {
namespace {

// Keeps the order of the probes, so a comparison with a list of labels also checks the order in
// which they were found.
std::vector<std::string> Names(const std::vector<Probe*>& probes) {
    std::vector<std::string> names;
    for (Probe* p : probes) names.push_back(p->Label());
    return names;
}

// The objective manager's pattern: switch the objectives off while the scene
// is being created, and on one at a time later.
TEST(Activation, ObjectSwitchedOffByAnEarlierOnCreateIsCreatedWhenFirstActivated) {
    // Declared before the run because the scene's hooks hold a reference to it and are called
    // while the run is stepped.
    bool activate = false;
    testing::TestRun run(NoPhysics());
    SceneManager::RegisterScene("Kitchen", [&activate](Scene& s) {
        // The manager is added first, so its OnCreate comes before the objective's. It can find
        // the objective all the same, because the load creates components only after this function
        // has built the whole scene.
        AddProbe(s, "Manager", nullptr,
                 {.onCreate = [](Probe& p) { p.Owner().GetScene().Find("Objective")->SetActive(false); },
                  .onUpdate =
                      [&activate](Probe& p) {
                          // The exchange clears the flag as it reads it, so the objective is
                          // switched on in a single update.
                          if (!std::exchange(activate, false)) return;
                          p.Owner().GetScene().Find("Objective")->SetActive(true);
                      }});
        AddProbe(s, "Objective");
    });
    run.engine().LoadSceneNow("Kitchen");
    run.Step(3);
    for (const auto& line : TakeTrace()) EXPECT_EQ(line.rfind("Objective.", 0), std::string::npos) << line;

    activate = true;
    run.Step();
    Lines frame = TakeTrace();
    // The objective's two calls fall inside the manager's Update, where SetActive runs. It gets no
    // Start, Update or AfterUpdate of its own in this frame.
    EXPECT_EQ(frame, (Lines{"Manager.Update", "Objective.OnCreate", "Objective.OnEnable", "Manager.AfterUpdate"}));

    run.Step();
    frame = TakeTrace();
    // Start has to be the very first line of the next frame, ahead of the manager's update too.
    EXPECT_EQ(Position(frame, "Objective.Start"), 0);
    EXPECT_EQ(Count(frame, "Objective.Update"), 1u);
}

TEST(Activation, ComponentsAfterTheOneThatSwitchesItsOwnObjectOffWaitForActivation) {
    testing::TestRun run(NoPhysics());
    SceneManager::RegisterScene("Kitchen", [](Scene& s) {
        SceneObject* o = s.CreateObject("Stove");
        // Switching the object off inside OnCreate denies First its OnEnable and keeps Second from
        // being created at all.
        o->AddComponent<Probe>(Hooks{.label = "First", .onCreate = [](Probe& p) { p.Owner().SetActive(false); }});
        o->AddComponent<Probe>(Hooks{.label = "Second"});
    });
    Scene& scene = run.engine().LoadSceneNow("Kitchen");
    EXPECT_EQ(TakeTrace(), Lines{"First.OnCreate"});

    scene.Find("Stove")->SetActive(true);
    // First is only enabled now, since it was created before; Second gets both calls, after
    // First's.
    EXPECT_EQ(TakeTrace(), (Lines{"First.OnEnable", "Second.OnCreate", "Second.OnEnable"}));
    run.Step();
    EXPECT_EQ(Only(TakeTrace(), ".Start"), (Lines{"First.Start", "Second.Start"}));
}

TEST(Activation, ReactivatingCallsEnableAndDisableButCreateAndStartOnlyOnce) {
    testing::TestRun run(NoPhysics());
    Probe* p = AddProbe(run.NewScene(), "Pan");
    SceneObject& pan = p->Owner();
    run.Step();
    for (int i = 0; i < 2; ++i) {
        pan.SetActive(false);
        EXPECT_FALSE(p->IsLive());
        run.Step();
        pan.SetActive(true);
        EXPECT_TRUE(p->IsLive());
        run.Step();
    }
    Lines lines = TakeTrace();
    EXPECT_EQ(Count(lines, "Pan.OnCreate"), 1u);
    EXPECT_EQ(Count(lines, "Pan.Start"), 1u);
    // One enable from the creation and one from each of the two rounds.
    EXPECT_EQ(Count(lines, "Pan.OnEnable"), 3u);
    EXPECT_EQ(Count(lines, "Pan.OnDisable"), 2u);
    EXPECT_EQ(p->updates, 3);  // none in the frames it was off
}

TEST(Activation, ChildIsCreatedOnlyOnceActiveInTheHierarchy) {
    testing::TestRun run(NoPhysics());
    Scene& scene = run.NewScene();
    SceneObject* shelf = scene.CreateObject("Shelf");
    // The shelf is off before anything is put on it, so adding the probes makes no calls.
    shelf->SetActive(false);
    AddProbe(scene, "Jar", shelf);
    Probe* lid = AddProbe(scene, "Lid", shelf);
    lid->Owner().SetActive(false);
    EXPECT_EQ(TakeTrace(), Lines{});

    // Switching the child on under an inactive parent is not yet activation.
    lid->Owner().SetActive(true);
    EXPECT_EQ(TakeTrace(), Lines{});
    lid->Owner().SetActive(false);

    shelf->SetActive(true);
    // Lid was switched off again itself, so its parent's activation must pass it by.
    EXPECT_EQ(TakeTrace(), (Lines{"Jar.OnCreate", "Jar.OnEnable"}));
    lid->Owner().SetActive(true);
    EXPECT_EQ(TakeTrace(), (Lines{"Lid.OnCreate", "Lid.OnEnable"}));

    shelf->SetActive(false);
    // One switch on the parent reaches both children, in the order they were added.
    EXPECT_EQ(TakeTrace(), (Lines{"Jar.OnDisable", "Lid.OnDisable"}));
}

TEST(Activation, ObjectMovedAwayDuringLoadDoesNotCostItsSiblingsTheirCalls) {
    testing::TestRun run(NoPhysics());
    SceneManager::RegisterScene("Kitchen", [](Scene& s) {
        SceneObject* canvas = s.CreateObject("Canvas");
        // Popup is the first child and leaves the canvas while the children are being created. A
        // walk that only kept an index would then step over Button, which moves into Popup's
        // place.
        AddProbe(s, "Popup", canvas, {.onCreate = [](Probe& p) { p.Owner().SetParent(nullptr); }});
        AddProbe(s, "Button", canvas);
        AddProbe(s, "Label", canvas);
    });
    Scene& scene = run.engine().LoadSceneNow("Kitchen");
    Lines load = TakeTrace();
    for (const char* name : {"Popup", "Button", "Label"}) {
        EXPECT_EQ(Count(load, std::string(name) + ".OnCreate"), 1u) << name;
        EXPECT_EQ(Count(load, std::string(name) + ".OnEnable"), 1u) << name;
    }
    EXPECT_NE(scene.Find("Popup"), nullptr);
}

TEST(Activation, SettingAnInactiveParentDeactivatesAndStopsRoutines) {
    testing::TestRun run(NoPhysics());
    Scene& scene = run.NewScene();
    SceneObject* drawer = scene.CreateObject("Drawer");
    drawer->SetActive(false);
    Probe* spoon = AddProbe(scene, "Spoon");
    spoon->StartRoutine(Ticks("stir", -1));
    run.Step();
    // Drops the lines of creation and of the first frame, so that only the effects of the move are
    // compared.
    TakeTrace();

    spoon->Owner().SetParent(drawer);
    EXPECT_FALSE(spoon->Owner().ActiveInHierarchy());
    run.Step();
    // The missing lines count as well: neither an update nor a further tick of the routine may
    // appear.
    EXPECT_EQ(TakeTrace(), Lines{"Spoon.OnDisable"});

    spoon->Owner().SetParent(nullptr);
    run.Step();
    // Coming back enables the probe and updates it again, but the routine was stopped for good and
    // adds no line.
    EXPECT_EQ(TakeTrace(), (Lines{"Spoon.OnEnable", "Spoon.Update", "Spoon.AfterUpdate"}));
}

TEST(Activation, ActiveAndEnabledNeedsTheComponentEnabledAndEveryParentActive) {
    testing::TestRun run(NoPhysics());
    Scene& scene = run.NewScene();
    SceneObject* room = scene.CreateObject("Room");
    Probe* p = AddProbe(scene, "Oven", room);
    SceneObject& oven = p->Owner();
    struct Case {
        bool roomActive, ovenActive, enabled, expected;
    };
    // The first case is repeated at the end to show that the state comes back after everything has
    // been off.
    for (const Case& c :
         {Case{true, true, true, true}, Case{true, true, false, false}, Case{true, false, true, false},
          Case{false, true, true, false}, Case{false, false, false, false}, Case{true, true, true, true}}) {
        room->SetActive(c.roomActive);
        oven.SetActive(c.ovenActive);
        p->SetEnabled(c.enabled);
        EXPECT_EQ(p->IsLive(), c.expected)
            << "room " << c.roomActive << " oven " << c.ovenActive << " enabled " << c.enabled;
        // The component's own switch plays no part here: in the second case the object is active
        // although the probe is not live.
        EXPECT_EQ(oven.ActiveInHierarchy(), c.roomActive && c.ovenActive);
    }
}

TEST(Activation, CollectingComponentsWithoutInactiveOnesSeesOnlyObjectsActiveInTheHierarchyNow) {
    testing::TestRun run(NoPhysics());
    Scene& scene = run.NewScene();
    Probe* root = AddProbe(scene, "Root");
    SceneObject* r = &root->Owner();
    // The tree is Root with the children A, B and C, with A1 below A and A1a below A1. The
    // expected lists go depth first, each parent before its children.
    SceneObject* a = &AddProbe(scene, "A", r)->Owner();
    SceneObject* a1 = &AddProbe(scene, "A1", a)->Owner();
    Probe* deep = AddProbe(scene, "A1a", a1);
    SceneObject* b = &AddProbe(scene, "B", r)->Owner();
    AddProbe(scene, "C", r);
    a1->SetActive(false);
    b->SetActive(false);

    // A1a is missing although its own switch is on, because A1 above it is off.
    EXPECT_EQ(Names(r->GetComponentsInChildren<Probe>()), (Lines{"Root", "A", "C"}));
    EXPECT_EQ(Names(r->GetComponentsInChildren<Probe>(true)), (Lines{"Root", "A", "A1", "A1a", "B", "C"}));
    // The search begins at the object itself, and even that does not count while a parent is
    // inactive.
    EXPECT_EQ(Names(deep->GetComponentsInChildren<Probe>()), Lines{});
    EXPECT_EQ(deep->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(deep->GetComponentInChildren<Probe>(true), deep);
    EXPECT_EQ(a1->GetComponentInChildren<Probe>(true)->Label(), "A1");

    // The answer follows the current state, not the state at creation.
    a->SetActive(false);
    b->SetActive(true);
    // Switching A off takes the whole branch below it out of the list, and B is back in its old
    // place.
    EXPECT_EQ(Names(r->GetComponentsInChildren<Probe>()), (Lines{"Root", "B", "C"}));
    a->SetActive(true);
    a1->SetActive(true);
    EXPECT_EQ(Names(r->GetComponentsInChildren<Probe>()), (Lines{"Root", "A", "A1", "A1a", "B", "C"}));
    // Disabled components on active objects still count.
    root->SetEnabled(false);
    EXPECT_EQ(Names(r->GetComponentsInChildren<Probe>()).size(), 6u);
    // The search upwards begins at the object itself too, so each probe finds itself before any
    // parent.
    EXPECT_EQ(deep->GetComponentInParent<Probe>(), deep);
    EXPECT_EQ(a1->GetComponentInParent<Probe>()->Label(), "A1");
}

}  // namespace
}  // namespace simmer::test
