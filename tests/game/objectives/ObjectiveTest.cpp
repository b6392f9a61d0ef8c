/*
 * Drives a kitchen step's objective sequence through a built scene, frame by frame, and checks the
 * order in which objectives start, are graded and end. A probe objective takes its grades and
 * verdict from plain flags and writes its hooks to a journal, which the scene fixture also fills
 * from the public events. Tests usually arrange flags and listeners first, advance a frame so the
 * first objective begins, then press "next" through the manager and compare journal, log and
 * counters. The later tests press "next" from inside callbacks and put objectives on the manager's
 * own object, where ending or holding back is hardest to get right.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/EngineSystems.h"
#include "engine/testing/TestRun.h"
#include "game/framework/SingletonManager.h"
#include "game/objectives/Kitchen.h"
#include "game/objectives/Objective.h"
#include "game/objectives/ObjectiveManager.h"
#include "tests/game/SceneBuilding.h"

namespace simmer {
namespace {

using testing::TestRun;

// An objective whose grades and verdict the test sets, recording its hooks.
class ProbeObjective : public Objective {
public:
    ObjectiveState perfectState{ObjectiveState::Status::Perfect};
    ObjectiveState underState{ObjectiveState::Status::Under};
    ObjectiveState overState{ObjectiveState::Status::Over};
    // The predicates read these flags whenever they are called, so a test can flip one between
    // frames and have the next grading see it.
    bool perfect = false, under = false, over = false, verdict = true;
    std::string label;  // its name in the journal; objectives sharing an object share its name
    // Not owned; the fixture points it at its own list. While null, hooks are not recorded.
    std::vector<std::string>* journal = nullptr;
    Kitchen* kitchenAtInit = nullptr;
    std::function<void()> duringInit;  // extra set-up work a test gives it

    // The predicates capture this and the list holds addresses of members, so the probe must stay
    // at one address. Perfect comes before Over in the list, the order in which the once-a-frame
    // test sees them reached when both are true.
    void OnCreate() override {
        perfectState.HasBeenReached = [this] { return perfect; };
        underState.HasBeenReached = [this] { return under; };
        overState.HasBeenReached = [this] { return over; };
        ObjectiveStates = {&perfectState, &underState, &overState};
    }
    // Gives tests a public way to move on: false announces readiness and leaves the objective
    // running, true raises the automatic event.
    void Ready(bool automatic) { GoToNextObjective(automatic); }

protected:
    void Note(const std::string& what) {
        if (journal) journal->push_back(label + " " + what);
    }
    bool SuccessConditionMet() override {
        // Noted before the answer is returned, so the journal shows when the verdict was asked for
        // relative to the other hooks and events.
        Note("verdict");
        return verdict;
    }
    void InitializeObjective() override {
        kitchenAtInit = CurrentKitchen();
        Note("init");
        // Runs after "init" is noted, so whatever a test triggers here, even ending the objective,
        // appears later in the journal.
        if (duringInit) duringInit();
    }
    // Counts calls of the per-frame work. Tests take a copy at the end and compare it later to
    // prove that the work has stopped.
    void RunObjective() override { ++runs; }
    void FinalizeObjective() override { Note("finalize"); }
    void PostFinalizeObjective() override { Note("postfinalize"); }

public:
    int runs = 0;
};

// A step scene: a kitchen and a manager with objectives below it.
struct Step {
    // The listeners added below capture this and the probes keep a pointer to the journal, so a
    // Step has to be used where it was constructed, not copied or moved.
    TestRun run{InstallEngineSystems};
    ObjectiveManager* manager = nullptr;
    Kitchen* kitchen = nullptr;
    std::vector<ProbeObjective*> objectives;
    std::vector<std::string> journal;
    int allDone = 0;

    // Objectives named in `onManager` sit on the manager's own object, the others below it.
    explicit Step(std::vector<std::string> names, const std::string& inactive = "",
                  const std::vector<std::string>& onManager = {}) {
        testing::LoadBuiltScene(run, "Step", [&](Scene& s) {
            kitchen = s.CreateObject("Kitchen")->AddComponent<Kitchen>();
            SceneObject* root = s.CreateObject("Objectives");
            manager = root->AddComponent<ObjectiveManager>();
            SceneObject* group = s.CreateObject("Group", root);
            for (const auto& name : names) {
                const bool own = std::find(onManager.begin(), onManager.end(), name) != onManager.end();
                // The last name goes directly under the manager and the others under "Group". With
                // First, Second and Third, the first two share the group and Third follows it; a
                // single name sits under the manager and leaves the group empty.
                SceneObject* o = own ? root : s.CreateObject(name, name == names.back() ? root : group);
                auto* objective = o->AddComponent<ProbeObjective>();
                objective->journal = &journal;
                objective->label = name;
                for (const char* e : {"OnBegin", "OnSuccess", "OnFail", "OnEnd"}) {
                    // A std::string makes the comparisons below compare text instead of pointers,
                    // and gives the listener its own copy to keep after the loop moves on.
                    std::string event = e;
                    ObjectiveEvent& ev = event == "OnBegin"     ? objective->OnBegin
                                         : event == "OnSuccess" ? objective->OnSuccess
                                         : event == "OnFail"    ? objective->OnFail
                                                                : objective->OnEnd;
                    // The downcast holds because this fixture creates no other kind of objective.
                    // The label is used because objectives on one object cannot be told apart by
                    // the object's name.
                    ev.AddListener([this, event](Objective* which) {
                        journal.push_back(static_cast<ProbeObjective*>(which)->label + " " + event);
                    });
                }
                // Done while the scene is still being built, so the manager finds the object
                // already inactive when it collects its sequence. The probe is still added to the
                // fixture's list, whose indices can therefore differ from the manager's.
                if (name == inactive) o->SetActive(false);
                objectives.push_back(objective);
            }
            manager->OnAllObjectivesDone.AddListener([this] { ++allDone; });
        });
    }
};

TEST(ObjectiveManager, RunsObjectivesOneAtATimeInHierarchyOrder) {
    // "Third" sits directly under the manager after the "Group" holding the first two.
    Step step({"First", "Second", "Third"});
    // The first objective begins during this frame; the other two are held back by keeping their
    // objects inactive.
    step.run.Step();
    EXPECT_TRUE(step.objectives[0]->Active());
    EXPECT_FALSE(step.objectives[1]->Owner().ActiveSelf());
    EXPECT_FALSE(step.objectives[2]->Owner().ActiveSelf());
    EXPECT_EQ(step.objectives[0]->kitchenAtInit, step.kitchen);

    for (int press = 0; press < 3; ++press) {
        // Checked before each press, so completion may be reported after the third press and no
        // sooner.
        EXPECT_EQ(step.allDone, 0);
        step.manager->EndCurrentObjective();
        step.run.Step();
    }
    EXPECT_EQ(step.allDone, 1);
    std::vector<std::string> order;
    for (const auto& line : step.run.Lines()) {
        // Start, End and verdict lines contain " - ", which separates them from grading lines such
        // as "is at Perfect State" and from other logging.
        if (line.find(" - ") != std::string::npos || line == "All objectives done.") order.push_back(line);
    }
    std::vector<std::string> expected{
        "First - Start",  "First - End",  "First - Successful",  "Second - Start", "Second - End",
        "Second - Successful", "Third - Start", "Third - End", "Third - Successful", "All objectives done."};
    EXPECT_EQ(order, expected);

    // Ended objectives stay visible; pressing again touches nothing.
    EXPECT_TRUE(step.objectives[0]->Owner().ActiveSelf());
    step.manager->EndCurrentObjective();
    EXPECT_EQ(step.allDone, 1);
    EXPECT_EQ(step.run.CountLogged("Third - End"), 1u);
}

TEST(ObjectiveManager, ObjectivesInactiveAtLoadAreNotPartOfTheSequence) {
    Step step({"First", "Skipped", "Last"}, "Skipped");
    ASSERT_EQ(step.manager->Objectives().size(), 2u);
    // Index 1 for the manager is index 2 in the fixture, because "Skipped" is missing from the
    // manager's list.
    EXPECT_EQ(step.manager->Objectives()[1].Get(), step.objectives[2]);
    step.run.Step();
    step.manager->EndCurrentObjective();
    // No frame passes between the two presses, so the second must already apply to "Last" for the
    // sequence to finish.
    step.manager->EndCurrentObjective();
    EXPECT_EQ(step.allDone, 1);
    EXPECT_FALSE(step.run.Logged("Skipped - Start"));
}

TEST(Objective, ReachesAtMostOneStateAFrameAndEachOnlyOnce) {
    Step step({"Only"});
    ProbeObjective& o = *step.objectives[0];
    int reached = 0;
    // The states list fills in when the objective is first activated; the states themselves exist from the start.
    for (ObjectiveState* state : {&o.perfectState, &o.underState, &o.overState}) {
        state->OnStateReached.AddListener([&](ObjectiveState*) { ++reached; });
    }
    step.run.Step();
    // Two grades come true in the same frame. Perfect is reached first and loses its Active flag,
    // while Over stays Active until the following frame.
    o.perfect = o.over = true;
    step.run.Step();
    EXPECT_TRUE(step.run.Logged("Only is at Perfect State"));
    EXPECT_FALSE(step.run.Logged("Only is at Over State"));
    EXPECT_FALSE(o.perfectState.Active);
    EXPECT_TRUE(o.overState.Active);
    step.run.Step();
    EXPECT_TRUE(step.run.Logged("Only is at Over State"));
    step.run.Step(5);  // the predicates keep answering yes
    EXPECT_EQ(step.run.CountLogged("Only is at Perfect State"), 1u);
    EXPECT_EQ(step.run.CountLogged("Only is at Over State"), 1u);
    // One call for Perfect and one for Over, although both predicates stayed true for five more
    // frames.
    EXPECT_EQ(reached, 2);
    EXPECT_TRUE(o.underState.Active);

    // Once ended, nothing is graded and the per-frame work stops.
    step.manager->EndCurrentObjective();
    // Copied after the end, so the three frames below must add nothing to it, and the newly true
    // Under flag must go ungraded.
    int runs = o.runs;
    o.under = true;
    step.run.Step(3);
    EXPECT_FALSE(step.run.Logged("Only is at Under State"));
    EXPECT_EQ(o.runs, runs);
}

TEST(Objective, EndRunsItsHooksAndEventsInOrder) {
    for (bool verdict : {true, false}) {
        Step step({"Dish"});
        step.objectives[0]->verdict = verdict;
        step.run.Step();
        // Drops the set-up and OnBegin entries, leaving just what ending the objective produces.
        step.journal.clear();
        step.manager->EndCurrentObjective();
        EXPECT_FALSE(step.objectives[0]->Active());
        EXPECT_EQ(step.objectives[0]->Successful(), verdict);
        std::vector<std::string> expected{"Dish finalize", "Dish verdict", verdict ? "Dish OnSuccess" : "Dish OnFail",
                                          "Dish postfinalize", "Dish OnEnd"};
        EXPECT_EQ(step.journal, expected);
        EXPECT_TRUE(step.run.Logged(verdict ? "Dish - Successful" : "Dish - Failed"));
    }
}

TEST(Objective, ReadyForNextWaitsForThePlayerAutomaticEndsAtOnce) {
    Step step({"First", "Second"});
    for (ProbeObjective* o : step.objectives) {
        // The test connects the automatic event to the manager here, so Ready(true) ends the
        // objective within the same call.
        o->OnAutomaticallyGoToNext.AddListener([&](Objective*) { step.manager->EndCurrentObjective(); });
    }
    int ready = 0;
    step.objectives[0]->OnReadyForNext.AddListener([&](Objective*) { ++ready; });
    step.run.Step();

    step.objectives[0]->Ready(false);
    EXPECT_EQ(ready, 1);
    step.run.Step(3);
    EXPECT_TRUE(step.objectives[0]->Active());
    step.objectives[0]->perfect = true;
    step.run.Step();
    EXPECT_TRUE(step.run.Logged("First is at Perfect State"));  // still grading

    step.objectives[0]->Ready(true);
    EXPECT_TRUE(step.run.Logged("First - End"));  // before the call returned
    EXPECT_FALSE(step.objectives[0]->Active());
    // The next object is switched on during the call, but its objective is checked for being
    // active after one more frame.
    EXPECT_TRUE(step.objectives[1]->Owner().ActiveSelf());
    step.run.Step();
    EXPECT_TRUE(step.objectives[1]->Active());
}

TEST(Objective, WithoutStartOnEnableWaitsForBegin) {
    Step step({"Manual"});
    // Cleared after the scene is loaded and before the first frame, which is early enough to stop
    // the automatic start.
    step.objectives[0]->startOnEnable = false;
    step.run.Step(3);
    EXPECT_FALSE(step.objectives[0]->Active());
    EXPECT_FALSE(step.run.Logged("Manual - Start"));
    EXPECT_EQ(step.objectives[0]->runs, 0);
    step.objectives[0]->Begin();
    EXPECT_TRUE(step.objectives[0]->Active());
    EXPECT_TRUE(step.run.Logged("Manual - Start"));
    step.objectives[0]->Begin();  // pressed twice
    EXPECT_EQ(step.run.CountLogged("Manual - Start"), 1u);
}

TEST(ObjectiveManager, WithNoObjectivesReportsAndDoesNothing) {
    TestRun run{InstallEngineSystems};
    ObjectiveManager* manager = nullptr;
    testing::LoadBuiltScene(run, "Empty", [&](Scene& s) { manager = s.CreateObject("Objectives")->AddComponent<ObjectiveManager>(); });
    run.ExpectError("Objectives: No objectives in list");
    run.Step();
    manager->EndCurrentObjective();
    // Pressing "next" on an empty sequence must not count as completing it.
    EXPECT_FALSE(run.Logged("All objectives done."));
}

// The lines of the journal about one objective, from its OnEnd on.
std::vector<std::string> AfterEnd(const std::vector<std::string>& journal, const std::string& label) {
    std::vector<std::string> out;
    bool ended = false;
    for (const auto& line : journal) {
        // Matches at position 0 only. The trailing space keeps "Own" from also matching lines
        // about "OwnA".
        if (line.rfind(label + " ", 0) != 0) continue;
        // Tested before the flag is set, so the first OnEnd line is left out. "First OnEnd",
        // "Second OnBegin", "First OnBegin" gives just "First OnBegin"; an empty result means
        // silence after the end.
        if (ended) out.push_back(line);
        if (line == label + " OnEnd") ended = true;
    }
    return out;
}

TEST(Objective, AnEndedObjectiveStaysEndedWhereverItMovedOnFrom) {
    struct Case {
        const char* from;
        std::function<void(Step&)> arrange;  // makes "First" move on at that moment
    };
    const std::vector<Case> cases{
        {"inside its own set-up", [](Step& s) { s.objectives[0]->duringInit = [&s] { s.objectives[0]->Ready(true); }; }},
        {"a state listener",
         [](Step& s) {
             s.objectives[0]->perfect = true;
             s.objectives[0]->perfectState.OnStateReached.AddListener([&s](ObjectiveState*) { s.objectives[0]->Ready(true); });
         }},
        {"its verdict event, pressing Next again",
         [](Step& s) {
             // The default verdict is true, so OnSuccess fires and presses "next" while the first
             // press is still being carried out.
             s.objectives[0]->OnSuccess.AddListener([&s](Objective*) { s.manager->EndCurrentObjective(); });
             s.objectives[0]->duringInit = [&s] { s.objectives[0]->Ready(true); };
         }},
        {"its end event, pressing Next again",
         [](Step& s) {
             // This press comes at the last event of the ending. If it were passed on to the next
             // objective, "Second" would be ended without having been played.
             s.objectives[0]->OnEnd.AddListener([&s](Objective*) { s.manager->EndCurrentObjective(); });
             s.objectives[0]->perfect = true;
             s.objectives[0]->perfectState.OnStateReached.AddListener([&s](ObjectiveState*) { s.objectives[0]->Ready(true); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Step step({"First", "Second", "Third"});
        for (ProbeObjective* o : step.objectives) {
            o->OnAutomaticallyGoToNext.AddListener([&step](Objective*) { step.manager->EndCurrentObjective(); });
        }
        ProbeObjective& first = *step.objectives[0];
        // Starts at -1, a value the run counter cannot have, so the comparison below also fails if
        // OnEnd never fired.
        int runsAtEnd = -1;
        first.OnEnd.AddListener([&](Objective*) { runsAtEnd = first.runs; });
        c.arrange(step);
        step.run.Step(3);

        // It ended once, before it could begin again: no OnBegin after OnEnd, no frame of work after it.
        EXPECT_EQ(step.run.CountLogged("First - End"), 1u);
        EXPECT_FALSE(first.Active());
        EXPECT_TRUE(AfterEnd(step.journal, "First").empty()) << ::testing::PrintToString(step.journal);
        EXPECT_EQ(first.runs, runsAtEnd);
        // The next objective runs, and nothing the ended one does reaches it.
        first.Ready(true);
        // Both calls come from an objective that has already ended. Since every objective is wired
        // to press "next", a leaked Ready would end "Second".
        first.Begin();
        step.run.Step(2);
        // The index counts from zero, so 1 is "Second": the sequence moved on by exactly one.
        EXPECT_EQ(step.manager->CurrentObjective(), 1);
        EXPECT_TRUE(step.objectives[1]->Active());
        EXPECT_FALSE(step.run.Logged("Second - End"));
        EXPECT_FALSE(first.Active());
        EXPECT_EQ(first.runs, runsAtEnd);
        EXPECT_EQ(step.run.CountLogged("First - Start"), 1u);
    }
}

TEST(ObjectiveManager, ObjectivesOnItsOwnObjectAreHeldBackAndTheStepStarts) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<std::string> onManager;
    };
    // The manager's own object comes first in hierarchy order, so its objectives lead the sequence.
    const std::vector<Case> cases{
        {"one on the manager's object", {"Own", "Child", "Last"}, {"Own"}},
        {"two on the manager's object", {"OwnA", "OwnB", "Last"}, {"OwnA", "OwnB"}},
        {"only the manager's object", {"Solo"}, {"Solo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Step step(c.names, "", c.onManager);
        ASSERT_EQ(step.manager->Objectives().size(), c.names.size());
        // Objectives here share the manager's object, so they have to be held back without
        // switching that object off.
        EXPECT_TRUE(step.manager->Owner().ActiveSelf());
        step.run.Step();
        for (std::size_t current = 0; current < c.names.size(); ++current) {
            for (std::size_t i = 0; i < c.names.size(); ++i) {
                ProbeObjective* o = step.objectives[i];
                // With three objectives and current at 1, the first has begun but is no longer
                // active, the second is active, and the third has done neither.
                EXPECT_EQ(o->Active(), i == current) << c.names[i] << " while " << c.names[current] << " runs";
                // Looks in the journal, whose labels stay distinct even for two objectives on the
                // same object.
                const bool begun = std::find(step.journal.begin(), step.journal.end(), c.names[i] + " OnBegin") != step.journal.end();
                EXPECT_EQ(begun, i <= current) << c.names[i] << " while " << c.names[current] << " runs";
            }
            EXPECT_EQ(step.allDone, 0);
            step.manager->EndCurrentObjective();
            // Gives the next objective a frame to begin before the following round checks it.
            step.run.Step();
        }
        EXPECT_EQ(step.allDone, 1);
        EXPECT_TRUE(step.manager->Owner().ActiveSelf());
    }
}

}  // namespace
}  // namespace simmer
