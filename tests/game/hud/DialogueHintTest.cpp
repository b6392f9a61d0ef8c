#include "game/hud/DialogueHintManager.h"

#include <gtest/gtest.h>

#include "game/framework/SingletonManager.h"
#include "game/hud/DialogueHintDisplay.h"
#include "tests/game/HudFixture.h"
#include "tests/game/SceneBuilding.h"

namespace simmer::hud_test {
namespace {

// Bubbles with a portrait, a text and an animator, shown by the manager of a step.
struct Hints : HudRun {
    DialogueHintManager* manager = nullptr;
    ObjectiveManager* objectives = nullptr;
    ManualObjective* objective = nullptr;
    ManualObjective* second = nullptr;  // waits its turn
    SceneObject* panel = nullptr;

    explicit Hints(int poolCount = 3, bool withStates = true) {
        AnimationController* sliding = LoadController("BubbleSlide", kSlidingController);
        Template* bubble = Template::FromBuilder("Bubble", [sliding](SceneObject& root) {
            Scene& s = root.GetScene();
            root.AddComponent<UiRect>();
            auto* display = root.AddComponent<DialogueHintDisplay>();
            display->characterPortrait = UiObject(s, "Portrait", &root)->AddComponent<Image>();
            display->dialogueText = UiObject(s, "Text", &root)->AddComponent<Text>();
            root.AddComponent<Animator>()->controller = sliding;
        });
        testing::LoadBuiltScene(run, "Step", [&](Scene& s) {
            s.CreateObject("Kitchen")->AddComponent<Kitchen>();
            SceneObject* root = s.CreateObject("Objectives");
            objectives = root->AddComponent<ObjectiveManager>();
            SceneObject* o = s.CreateObject("Stir", root);
            if (withStates) {
                objective = o->AddComponent<ManualObjective>();
            } else {
                objective = nullptr;
                o->AddComponent<StatelessObjective>();
            }
            second = s.CreateObject("Taste", root)->AddComponent<ManualObjective>();
            SceneObject* canvas = s.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            panel = UiObject(s, "Hints", canvas);
            manager = s.CreateObject("HintManager")->AddComponent<DialogueHintManager>();
            manager->objectiveManager = objectives;
            manager->dialogueHintPanel = panel;
            manager->dialogueHintDisplayPrefab = bubble;
            manager->poolCount = poolCount;
        });
        run.Step();
    }

    DialogueHintDisplay* Bubble(int i) { return manager->Bubbles()[i].Get(); }

    // An objective with no states at all.
    class StatelessObjective : public Objective {
    protected:
        bool SuccessConditionMet() override { return true; }
    };
};

TEST(DialogueHintManager, TakesBubblesInTurnWithoutRepeatingALineOnScreen) {
    Hints hints;
    EXPECT_EQ(SingletonManager::GetInstance<DialogueHintManager>(), hints.manager);
    ASSERT_EQ(hints.manager->Bubbles().size(), 3u);
    EXPECT_EQ(hints.panel->ChildCount(), 3u);

    hints.manager->Show({nullptr, "Too hot!"});
    hints.manager->Show({nullptr, "Too hot!"});  // still on screen: shown once
    EXPECT_TRUE(hints.Bubble(0)->Shown());
    EXPECT_FALSE(hints.Bubble(1)->Shown());
    EXPECT_EQ(hints.panel->GetChild(2), &hints.Bubble(0)->Owner());  // drawn on top

    hints.manager->Show({nullptr, "Perfect."});  // another line: the first slides out
    EXPECT_FALSE(hints.Bubble(0)->Shown());
    EXPECT_TRUE(hints.Bubble(1)->Shown());
    EXPECT_EQ(hints.Bubble(1)->dialogueText->text, "Perfect.");

    hints.manager->Show({nullptr, "Stir more."});
    hints.manager->Show({nullptr, "Again."});  // the fourth line reuses the first bubble
    EXPECT_EQ(hints.Bubble(0)->dialogueText->text, "Again.");
    EXPECT_TRUE(hints.Bubble(0)->Shown());

    hints.run.RunFor(3.6);  // every bubble hides itself after its delay
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(hints.Bubble(i)->Shown()) << i;
}

// A held line stays readable: the lines that come while it is held wait, in
// order, and follow once the hold is over; only then does it slide out.
TEST(DialogueHintManager, AHeldLineKeepsTheNextOnesWaitingUntilItHasBeenRead) {
    Hints hints;
    hints.manager->ShowAndHold({nullptr, "Let me fix that..."}, 2);
    hints.manager->Show({nullptr, "Now the onion."});
    hints.manager->Show({nullptr, "In it goes."});
    hints.run.RunFor(1.9);
    EXPECT_TRUE(hints.Bubble(0)->Shown());
    EXPECT_EQ(hints.Bubble(0)->dialogueText->text, "Let me fix that...");
    EXPECT_FALSE(hints.Bubble(1)->Shown());
    hints.run.RunFor(0.2);
    EXPECT_FALSE(hints.Bubble(0)->Shown());
    EXPECT_EQ(hints.Bubble(1)->dialogueText->text, "Now the onion.");
    EXPECT_TRUE(hints.Bubble(2)->Shown());
    EXPECT_EQ(hints.Bubble(2)->dialogueText->text, "In it goes.");
    // Over, the hold leaves later lines alone.
    hints.manager->Show({nullptr, "Stir."});
    EXPECT_EQ(hints.Bubble(0)->dialogueText->text, "Stir.");
    EXPECT_TRUE(hints.Bubble(0)->Shown());
}

TEST(DialogueHintManager, ShowsTheHintOfEachReachedStateUnlessItIsEmpty) {
    {
        Hints hints;
        hints.objective->perfectState.dialogueHint.dialogueText = "Just right!";
        hints.objective->perfect = true;
        hints.run.Step();
        EXPECT_TRUE(hints.run.Logged("Stir is at Perfect State"));
        EXPECT_EQ(hints.Bubble(0)->dialogueText->text, "Just right!");
    }
    Hints silent;
    silent.objective->perfect = true;  // a state with no text
    silent.run.Step();
    EXPECT_TRUE(silent.run.Logged("Stir is at Perfect State"));
    EXPECT_FALSE(silent.Bubble(0)->Shown());
}

// A line shown while an objective ran goes when it ends, so the next objective does not
// open under it; a line on how it ended, shown in the frame it ends, stays to be read.
TEST(DialogueHintManager, AnObjectivesHintsDoNotCarryOverIntoTheNext) {
    struct Case {
        const char* what;
        bool endsInTheFrameOfTheHint;
        bool hintStays;
    };
    for (const Case& c : {Case{"ended later by Next", false, false}, Case{"ended by reaching the state", true, true}}) {
        SCOPED_TRACE(c.what);
        Hints hints;
        hints.objective->perfectState.dialogueHint.dialogueText = "That is just right. Press Next.";
        if (c.endsInTheFrameOfTheHint) {
            hints.objective->perfectState.OnStateReached.AddListener(
                [&hints](ObjectiveState*) { hints.objectives->EndCurrentObjective(); });
        }
        hints.objective->perfect = true;
        hints.run.Step();
        ASSERT_TRUE(hints.Bubble(0)->Shown());
        if (!c.endsInTheFrameOfTheHint) {
            hints.run.RunFor(1);
            hints.objectives->EndCurrentObjective();
        }
        hints.run.Step();
        ASSERT_TRUE(hints.second->Active());
        EXPECT_EQ(hints.Bubble(0)->Shown(), c.hintStays);
        // The next objective's own lines show as ever; the last one's stay over the step's end.
        hints.second->perfectState.dialogueHint.dialogueText = "Now taste it. Lovely!";
        hints.second->perfect = true;
        hints.run.Step();
        EXPECT_TRUE(hints.Bubble(1)->Shown());
        EXPECT_EQ(hints.Bubble(1)->dialogueText->text, "Now taste it. Lovely!");
        hints.run.RunFor(1);
        hints.objectives->EndCurrentObjective();
        EXPECT_TRUE(hints.objectives->AllObjectivesDone());
        EXPECT_TRUE(hints.Bubble(1)->Shown());
    }
}

TEST(DialogueHintManager, AnObjectiveWithoutStatesOnlyReportsItsCount) {
    Hints hints(3, false);
    EXPECT_TRUE(hints.run.Logged("StirState Count: 0"));
}

TEST(DialogueHintManager, AnEmptyPoolShowsNothingAndDoesNotFail) {
    Hints hints(0);
    hints.manager->Show({nullptr, "Anyone?"});
    EXPECT_TRUE(hints.manager->Bubbles().empty());
}

}  // namespace
}  // namespace simmer::hud_test
