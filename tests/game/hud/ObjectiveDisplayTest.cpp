/*
 * Drives the objective list and the Next button of a step's HUD through a scene built in code.
 * Step builds the item template and the scene, runs one frame and keeps pointers to the parts; a
 * test then moves objectives on, or ends them through the manager, and steps frames until the
 * panel's animator and the button's interactable flag settle. The button's authored listener ends
 * the current objective, so a pointer press, a Click() and an automatic move-on share one path
 * when a button exists. The checks read the scene objects and the log, whose order shows the order
 * in which the display acted.
 */
#include "game/hud/ObjectiveDisplay.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/hud/ObjectiveItemUI.h"
#include "tests/game/HudFixture.h"
#include "tests/game/SceneBuilding.h"

namespace simmer::hud_test {
namespace {

// How much of the Next button a step's HUD was authored with.
enum class NextPanel { WithButton, WithoutButton, Missing };

// A step with objectives and its HUD: the list panel, the item template and
// the Next button panel with its animator, canvas group, button and click sound.
struct Step : HudRun {
    ObjectiveManager* manager = nullptr;
    ObjectiveDisplay* display = nullptr;
    Animator* panel = nullptr;
    Button* next = nullptr;
    AudioSource* audio = nullptr;
    AudioClip* click = Assets::Create<AudioClip>("Click");
    Sprite* check = Assets::Create<Sprite>("Check");
    Sprite* cross = Assets::Create<Sprite>("Cross");
    std::vector<ManualObjective*> objectives;
    SceneObject* list = nullptr;

    // Leaves a scene that has run one frame, with the pointers above filled in. What stays null
    // depends on nextPanel: WithoutButton leaves next null, Missing leaves panel, next and audio
    // null, so tests of those cases must not touch them.
    explicit Step(int count, const char* panelController = kSlidingController, NextPanel nextPanel = NextPanel::WithButton,
                  const std::vector<std::string>& expectedErrors = {}) {
        // Announced before the scene is built, because a missing panel or button is reported while
        // the display starts, which happens inside this constructor.
        for (const auto& error : expectedErrors) run.ExpectError(error);
        AnimationController* sliding = LoadController("Panel", panelController);
        AnimationController* item = LoadController("Item", kItemController);
        // Item is captured by value, so the builder does not depend on this constructor's locals
        // whenever it is run.
        Template* itemTemplate = Template::FromBuilder("ObjectiveItem", [this, item](SceneObject& root) {
            Scene& s = root.GetScene();
            root.AddComponent<UiRect>();
            auto* ui = root.AddComponent<ObjectiveItemUI>();
            ui->titleText = UiObject(s, "Title", &root)->AddComponent<Text>();
            ui->instructionText = UiObject(s, "Instruction", &root)->AddComponent<Text>();
            SceneObject* bg = UiObject(s, "CheckBg", &root);
            ui->checkMarkBgImage = bg->AddComponent<Image>();
            SceneObject* mark = UiObject(s, "Check", bg);
            ui->checkMarkImage = mark->AddComponent<Image>();
            // The check mark is a child of this background, so switching off the parent hides both
            // until an objective has ended.
            bg->SetActive(false);
            ui->checkMark = check;
            ui->crossMark = cross;
            root.AddComponent<Animator>()->controller = item;
        });
        testing::LoadBuiltScene(run, "Step", [&](Scene& s) {
            s.CreateObject("Kitchen")->AddComponent<Kitchen>();
            SceneObject* root = s.CreateObject("Objectives");
            manager = root->AddComponent<ObjectiveManager>();
            // Names and descriptions count from 1, the vector from 0: objectives[0] is
            // "Objective1" with the text "Do thing 1".
            for (int i = 0; i < count; ++i) {
                auto* o = s.CreateObject("Objective" + std::to_string(i + 1), root)->AddComponent<ManualObjective>();
                o->descriptionText = "Do thing " + std::to_string(i + 1);
                objectives.push_back(o);
            }
            SceneObject* canvas = s.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            list = UiObject(s, "List", canvas);
            if (nextPanel != NextPanel::Missing) {
                SceneObject* panelObject = UiObject(s, "NextPanel", canvas);
                panelObject->GetComponent<UiRect>()->anchorFrom = {0, 0};
                panelObject->GetComponent<UiRect>()->anchorTo = {1, 1};
                panelObject->AddComponent<CanvasGroup>();
                panel = panelObject->AddComponent<Animator>();
                panel->controller = sliding;
                SceneObject* buttonObject = UiObject(s, "NextButton", panelObject);
                auto* rect = buttonObject->GetComponent<UiRect>();
                // Both anchors sit in the {0, 0} corner of a panel stretched over the canvas, so
                // the offset is a position on the canvas. The tests press the pointer at this same
                // {540, 200}; move one and the other has to follow.
                rect->anchorFrom = rect->anchorTo = {0, 0};
                rect->offset = {540, 200};
                rect->size = {300, 150};
                buttonObject->AddComponent<Image>();
                audio = buttonObject->AddComponent<AudioSource>();
                audio->clip = click;
                if (nextPanel == NextPanel::WithButton) {
                    next = buttonObject->AddComponent<Button>();
                    // As authored: Next ends the objective and plays the click.
                    next->onClick.AddListener([this] { manager->EndCurrentObjective(); });
                    // Play() uses the clip the source holds at that moment, which is what lets an
                    // automatic click be silenced by taking the clip away for its duration.
                    next->onClick.AddListener([this] { audio->Play(); });
                }
            }
            display = s.CreateObject("Display")->AddComponent<ObjectiveDisplay>();
            display->objectiveManager = manager;
            display->nextButtonPanel = panel;
            display->nextButtonAudioSource = audio;
            display->nextButtonClickSfx = click;
            display->objectivePanelPrefab = itemTemplate;
            display->objectiveListPanel = list;
        });
        // The display makes its items in this frame at the latest, so Item() works as soon as the
        // constructor returns.
        run.Step();
    }

    // The index counts from 0 in running order and is not checked against the size of the list.
    ObjectiveItemUI* Item(int index) { return display->ObjectiveItemDisplayList()[index].Get(); }
    // Button lines are matched by a part of their text because their wording differs, the closing
    // line as a whole. The order of the log is kept, so comparing the result checks the sequence
    // too.
    std::vector<std::string> HudLines() const {
        std::vector<std::string> out;
        for (const auto& line : run.Lines()) {
            if (line.find("Next button") != std::string::npos || line == "All objectives done.") out.push_back(line);
        }
        return out;
    }
};

TEST(ObjectiveDisplay, BuildsOneItemPerObjectiveInTheOrderTheyRun) {
    Step step(3);
    ASSERT_EQ(step.display->ObjectiveItemDisplayList().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ObjectiveItemUI* item = step.Item(i);
        EXPECT_EQ(item->CorrespondingObjective(), step.objectives[i]);
        EXPECT_EQ(item->titleText->text, "Step " + std::to_string(i + 1) + " of 3");
        EXPECT_EQ(item->instructionText->text, "Do thing " + std::to_string(i + 1));
    }
    // The display's own list and the children of the panel are two separate orders; this ties the
    // second to the first.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(step.list->GetChild(i), &step.Item(i)->Owner()) << "child " << i;
}

TEST(ObjectiveDisplay, NextSlidesInWhenReadyAndIsPressedThroughThePointer) {
    Step step(2);
    // MoveOn(false) only offers Next and leaves the objective running until the button is pressed;
    // MoveOn(true) ends it within the call.
    step.objectives[0]->MoveOn(false);
    EXPECT_FALSE(step.next->interactable);  // while it slides
    ASSERT_TRUE(step.run.RunUntil([&] { return step.next->interactable; }, 2));
    EXPECT_TRUE(step.panel->IsInState("SlideInOnTrigger"));

    // Press and release get a frame each, so that the UI sees both states of the pointer.
    Input::PressPointer({540, 200});
    step.run.Step();
    Input::ReleasePointer({540, 200});
    step.run.Step();
    EXPECT_TRUE(step.objectives[1]->Active());
    EXPECT_EQ(step.audio->PlayCount(), 1);
    ASSERT_TRUE(step.run.RunUntil([&] { return step.next->interactable; }, 2));
    EXPECT_TRUE(step.panel->IsInState("SlideOutOnTrigger"));  // pressable again after the slide-out

    step.objectives[1]->MoveOn(false);
    ASSERT_TRUE(step.run.RunUntil([&] { return step.next->interactable; }, 2));
    step.next->Click();
    // Two objectives give two pairs of show and hide, and the last hide comes before the step
    // reports that it is done.
    std::vector<std::string> expected{"Showing Next button.", "Hid Next button", "Showing Next button.",
                                      "Hid Next button", "All objectives done."};
    EXPECT_EQ(step.HudLines(), expected);
}

TEST(ObjectiveDisplay, AnAutomaticMoveOnClicksUnseenAndSilently) {
    Step step(2);
    // Both start with values the checks below reject, so a listener that was never called fails
    // the test.
    AudioClip* clipDuringClick = step.click;
    float alphaDuringClick = -1;
    step.next->onClick.AddListener([&] {
        clipDuringClick = step.audio->clip;
        alphaDuringClick = step.panel->GetComponent<CanvasGroup>()->alpha;
    });
    // The show, the click and the hide all happen inside this call; no frame is stepped before the
    // checks.
    step.objectives[0]->MoveOn(true);
    EXPECT_FALSE(step.objectives[0]->Active());
    // Without a frame in between, only the switch on the second objective's object is checked
    // here, not Active().
    EXPECT_TRUE(step.objectives[1]->Owner().ActiveSelf());
    EXPECT_EQ(clipDuringClick, nullptr);
    EXPECT_EQ(alphaDuringClick, 0.0f);
    // The clip is back after the click, so a later press by the player is heard.
    EXPECT_EQ(step.audio->clip, step.click);
    EXPECT_EQ(step.audio->PlayCount(), 0);  // the authored Play found no clip
    // The click ends the objective, which hides the button, before the line about the click is
    // written.
    std::vector<std::string> expected{"Showing Next button.", "Hid Next button", "Automatically clicked Next button."};
    EXPECT_EQ(step.HudLines(), expected);
}

TEST(ObjectiveDisplay, AnAutomaticMoveOnEndsTheObjectiveWithOrWithoutAButton) {
    struct Case {
        const char* what;
        NextPanel nextPanel;
        std::vector<std::string> errorsAtStart;  // reported before the first objective runs
    };
    const std::vector<Case> cases{
        {"with a button", NextPanel::WithButton, {}},
        {"a panel without a button", NextPanel::WithoutButton, {"Display: No Next button in the Next button panel NextPanel"}},
        {"no panel", NextPanel::Missing, {"Display: No Next button panel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Step step(2, kSlidingController, c.nextPanel, c.errorsAtStart);
        // Compares the whole list, so an extra error fails as much as a lacking one.
        EXPECT_EQ(step.run.ErrorLines(), c.errorsAtStart);
        step.run.Step();
        step.objectives[0]->MoveOn(true);
        EXPECT_FALSE(step.objectives[0]->Active());
        EXPECT_TRUE(step.run.Logged("Objective1 - End"));
        step.run.Step();
        EXPECT_TRUE(step.objectives[1]->Active());
        // Without a button there is nothing to click, so in those two cases the objective ended by
        // another way than the button's listener.
        EXPECT_EQ(step.run.Logged("Automatically clicked Next button."), c.nextPanel == NextPanel::WithButton);

        // The last one moves on by itself too, and the step is done.
        step.objectives[1]->MoveOn(true);
        // Exactly one line: neither way of ending may finish the step twice. The errors are still
        // those from the start, so a missing button is not reported again at each move-on.
        EXPECT_EQ(step.run.CountLogged("All objectives done."), 1u);
        EXPECT_EQ(step.run.ErrorLines(), c.errorsAtStart);
    }
}

TEST(ObjectiveDisplay, AShowFollowedByAHideLeavesOnlyTheHide) {
    Step step(1);
    // Both requests are made before a frame runs, so the show has had no chance to slide the panel
    // in.
    step.display->ShowNextButton(step.objectives[0]);
    step.display->HideNextButton(step.objectives[0]);
    ASSERT_TRUE(step.run.RunUntil([&] { return step.next->interactable; }, 2));
    EXPECT_TRUE(step.panel->IsInState("SlideOutOnTrigger"));
    // A show still pending would keep setting its trigger and pull the panel back in; thirty more
    // frames give it time to do so.
    step.run.Step(30);
    EXPECT_TRUE(step.panel->IsInState("SlideOutOnTrigger"));
}

// An objective that offers Next as it begins (the one-shot shake) gets a button of its own:
// the ended objective's leaves first, and a press on it in between ends nothing.
TEST(ObjectiveDisplay, ANextButtonDoesNotCarryOverIntoTheNextObjective) {
    struct Case {
        const char* what;
        bool automatic;  // how the first objective moves on
    };
    for (const Case& c : {Case{"pressed", false}, Case{"moved on by itself", true}}) {
        SCOPED_TRACE(c.what);
        Step step(2);
        // Makes the second objective ask for the button in the moment it begins, while the first
        // one's button has yet to slide out.
        step.objectives[1]->OnBegin.AddListener([&step](Objective*) { step.objectives[1]->MoveOn(false); });
        step.objectives[0]->MoveOn(false);
        ASSERT_TRUE(step.run.RunUntil([&] { return step.next->interactable; }, 2));
        if (c.automatic) {
            step.objectives[0]->MoveOn(true);
        } else {
            step.next->Click();
        }
        EXPECT_FALSE(step.objectives[0]->Active());
        std::vector<std::string> states;
        // Each pass steps two frames, one to sample the panel and one with the pointer down, so
        // the limit is 240 frames.
        for (int frame = 0; frame < 120 && !step.next->interactable; ++frame) {
            step.run.Step();
            const std::string state = step.panel->IsInState("SlideOutOnTrigger") ? "out" : "in";
            // Only changes are kept: a run of out, out, in, in becomes {"out", "in"}, however long
            // each slide takes. Every state but the slide-out counts as "in".
            if (states.empty() || states.back() != state) states.push_back(state);
            // A second press meant for the first objective does not reach the second.
            Input::PressPointer({540, 200});
            step.run.Step();
            Input::ReleasePointer({540, 200});
        }
        // The last release has not had a frame yet. This one lets a click it might cause show up
        // in the checks below.
        step.run.Step();
        EXPECT_EQ(states, (std::vector<std::string>{"out", "in"}));
        EXPECT_TRUE(step.next->interactable);
        EXPECT_TRUE(step.panel->IsInState("SlideInOnTrigger"));
        EXPECT_TRUE(step.objectives[1]->Active());
    }
}

TEST(ObjectiveDisplay, WithoutTheTargetStateTheTriggerIsSetEveryFrameAndTheButtonStaysLocked) {
    // A panel whose "SlideIn" only bounces it through a state that is not the target.
    Step step(1, R"({ "parameters": [ { "name": "SlideIn", "type": "trigger" }, { "name": "SlideOut", "type": "trigger" } ],
                      "layers": [ { "states": [
                        { "name": "Hidden", "transitions": [ { "to": "Bounce", "conditions": [ { "parameter": "SlideIn" } ] } ] },
                        { "name": "Bounce", "transitions": [ { "to": "Hidden", "timed": true } ] } ] } ] })");
    // The panel goes from Hidden to Bounce and back by its timed transition, and never reaches the
    // slide-in state the display waits for.
    step.objectives[0]->MoveOn(false);
    int bounces = 0;
    for (int frame = 0; frame < 30; ++frame) {
        step.run.Step();
        // Counts frames that end in Bounce. One trigger gives a single visit, so ten or more means
        // it was set again after each return to Hidden.
        if (step.panel->IsInState("Bounce")) ++bounces;
    }
    EXPECT_GE(bounces, 10) << "a trigger set only once would bounce once";
    EXPECT_FALSE(step.next->interactable);
}

TEST(ObjectiveDisplay, EndedObjectivesAreMarkedAndSlideAwayThenTheListHides) {
    Step step(2);
    // A false verdict selects the cross and the fail colour; the second objective keeps its
    // default and gets the check mark and the success colour.
    step.objectives[0]->verdict = false;
    step.manager->EndCurrentObjective();
    ObjectiveItemUI* failed = step.Item(0);
    EXPECT_EQ(failed->checkMarkImage->sprite, step.cross);
    EXPECT_EQ(failed->checkMarkBgImage->color, failed->failColor);
    // Asked of the hierarchy, since the mark sits in a background that starts switched off; the
    // mark's own switch would prove nothing.
    EXPECT_TRUE(failed->checkMarkImage->Owner().ActiveInHierarchy());
    ASSERT_TRUE(step.run.RunUntil([&] { return !failed->Owner().ActiveSelf(); }, 3));
    // The ended card slid away in its own place: the list keeps the running order.
    EXPECT_EQ(step.list->GetChild(0), &failed->Owner());
    EXPECT_EQ(step.list->GetChild(1), &step.Item(1)->Owner());
    EXPECT_TRUE(step.Item(1)->Owner().ActiveSelf());

    step.manager->EndCurrentObjective();
    EXPECT_EQ(step.Item(1)->checkMarkImage->sprite, step.check);
    EXPECT_EQ(step.Item(1)->checkMarkBgImage->color, step.Item(1)->successColor);
    // Brackets a delay of two seconds after the last end: at 1.9 the card is gone but the list is
    // still there, at 2.1 the list is hidden too.
    step.run.RunFor(1.9);
    EXPECT_FALSE(step.Item(1)->Owner().ActiveSelf());
    EXPECT_EQ(step.list->GetChild(1), &step.Item(1)->Owner());  // no swap with the card above
    EXPECT_TRUE(step.list->ActiveSelf());
    step.run.RunFor(0.2);
    EXPECT_FALSE(step.list->ActiveSelf());
}

}  // namespace
}  // namespace simmer::hud_test
