/*
 * Drives a conversation from a scene built as JSON text through to its end and checks what the
 * player sees and which events come out. Each dialogue test builds a Story, which loads the scene,
 * counts the manager's events and then starts the trigger's conversation. From there the tests
 * move on either by a pointer press on the Next button or by calling the manager directly, and let
 * simulated time run to reach the delayed ending. The expected counts rest on one rule: an entry's
 * onEndSentence is raised as soon as the entry is shown, and the last entry's once more when the
 * ending completes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/ContentLoader.h"
#include "engine/input/Input.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/DialogueTrigger.h"
#include "tests/game/HudFixture.h"
#include "tests/game/SceneBuilding.h"

namespace simmer::hud_test {
namespace {

// Must stay equal to the "offset" of the Next button in StoryScene, since the presses go through
// the pointer and land on whatever lies at this point.
constexpr Vec2 kNext{540, 200};
const Color kWhite{1, 1, 1, 1};
// Taken from the manager, so a change of its dimming colour does not break the portrait checks.
const Color kGrey = DialogueManager::kDimmed;

// Lola speaks with both portraits set, the cook answers with a glad face of
// his own only, Lola closes with hers only.
constexpr const char* kThreeEntries = R"([
  { "name": "Lola", "leftSpeaker": "Lola", "rightSpeaker": "Cook", "sentence": "One" },
  { "name": "Cook", "rightSpeaker": "CookGlad", "sentence": "Two" },
  { "name": "Lola", "leftSpeaker": "Lola", "sentence": "Three" } ])";

// A dialogue box (name, sentence, two portraits, a Next button bound to the
// manager) and a trigger holding `entries`, loaded as a scene file is.
std::string StoryScene(const std::string& entries, bool withAnimator) {
    // Both fragments carry their own trailing comma, so leaving them out still gives valid JSON.
    // They go together: the first adds the component, the second is the manager's reference to it.
    const std::string animator = withAnimator ? R"({ "class": "Animator", "controller": "Box" },)" : "";
    const std::string animatorField = withAnimator ? R"("animator": "Canvas/Box",)" : "";
    // Names and texts are not pointer targets, so they cannot catch a press meant for Next. The
    // image of Next starts as a non-target too, and the tests expect the manager to switch it on
    // while the box is open. Aside is not wired to any manager field; it is there for the test
    // that redirects the text by path.
    return R"({ "objects": [
      { "name": "Canvas", "components": [ { "class": "Canvas" } ], "children": [
        { "name": "Box", "components": [
            { "class": "UiRect", "anchorFrom": [0, 0], "anchorTo": [1, 1] }, )" +
           animator + R"(
            { "class": "DialogueManager", "nameText": "Canvas/Box/Name", "dialogueText": "Canvas/Box/Sentence",
              "leftSpeaker": "Canvas/Box/Left", "rightSpeaker": "Canvas/Box/Right", )" +
           animatorField + R"( "nextButton": "Canvas/Box/Next" } ],
          "children": [
            { "name": "Name", "components": [ { "class": "UiRect" }, { "class": "Text", "pointerTarget": false } ] },
            { "name": "Sentence", "components": [ { "class": "UiRect" }, { "class": "Text", "pointerTarget": false } ] },
            { "name": "Aside", "components": [ { "class": "UiRect" }, { "class": "Text", "pointerTarget": false } ] },
            { "name": "Left", "components": [ { "class": "UiRect" }, { "class": "Image", "pointerTarget": false } ] },
            { "name": "Right", "components": [ { "class": "UiRect" }, { "class": "Image", "pointerTarget": false } ] },
            { "name": "Next", "components": [
                { "class": "UiRect", "anchorFrom": [0, 0], "anchorTo": [0, 0], "offset": [540, 200],
                  "size": [300, 150] },
                { "class": "Image", "pointerTarget": false },
                { "class": "Button", "onClick": [
                    { "target": "Canvas/Box", "component": "DialogueManager", "method": "DisplayNextSentence" } ] } ] } ] } ] },
      { "name": "Story", "components": [ { "class": "DialogueTrigger", "dialogueArray": )" +
           entries + R"( } ] } ] })";
}

// The story scene, live, with what the conversation raises counted.
struct Story : HudRun {
    DialogueManager* manager = nullptr;
    DialogueTrigger* trigger = nullptr;
    // Needs a story built with the animator; without one there is no such component to find, and
    // Open() must not be called.
    Animator* box = nullptr;
    Image* left = nullptr;
    Image* right = nullptr;
    Image* nextImage = nullptr;
    Text* name = nullptr;
    Text* sentence = nullptr;
    // These initializers run before the constructor body, so the sprites exist by the time the
    // scene text that names them is loaded. The names must match the speaker names in the entries.
    Sprite* lola = Assets::Create<Sprite>("Lola");
    Sprite* cook = Assets::Create<Sprite>("Cook");
    Sprite* cookGlad = Assets::Create<Sprite>("CookGlad");
    int ends = 0;
    int walkingStopped = 0;
    int walkingFreed = 0;
    // One counter for each entry of the trigger, at the same index. A shown entry counts 1, and
    // the last one gains another with each completed ending.
    std::vector<int> sentenceEnds;  // onEndSentence raised, per entry

    // The order matters: the controller and sprites come before the scene that names them, and the
    // listeners before any conversation starts. The listeners capture this, so a Story has to stay
    // where it was built and must not be copied or moved.
    explicit Story(const std::string& entries = kThreeEntries, bool withAnimator = true) {
        // IsOpen alone decides the state, from whichever state the box is in. The tests read this
        // parameter rather than the animator's current state.
        LoadController("Box", R"({
          "parameters": [ { "name": "IsOpen", "type": "bool" } ],
          "layers": [ { "states": [ { "name": "Closed" }, { "name": "Open" } ],
            "fromAny": [ { "to": "Open", "conditions": [ { "parameter": "IsOpen", "equals": true } ] },
                          { "to": "Closed", "conditions": [ { "parameter": "IsOpen", "equals": false } ] } ] } ] })");
        testing::LoadBuiltScene(run, "Story", [&](Scene& s) {
            ContentLoader::LoadSceneText(StoryScene(entries, withAnimator), "story.scene.json", s);
        });
        SceneObject* boxObject = SceneManager::GetSceneByName("Story")->Find("Canvas/Box");
        manager = boxObject->GetComponent<DialogueManager>();
        box = boxObject->GetComponent<Animator>();
        trigger = SceneManager::GetSceneByName("Story")->Find("Story")->GetComponent<DialogueTrigger>();
        left = boxObject->Find("Left")->GetComponent<Image>();
        right = boxObject->Find("Right")->GetComponent<Image>();
        nextImage = boxObject->Find("Next")->GetComponent<Image>();
        name = boxObject->Find("Name")->GetComponent<Text>();
        sentence = boxObject->Find("Sentence")->GetComponent<Text>();
        manager->OnFullDialogueEnd.AddListener([this] { ++ends; });
        manager->OnPlayerActionDisabled.AddListener([this] { ++walkingStopped; });
        manager->OnPlayerActionEnabled.AddListener([this] { ++walkingFreed; });
        // Sized before the listeners are added, because each of them writes to its own index. With
        // an empty dialogueArray the vector stays empty and the loop adds nothing.
        sentenceEnds.assign(trigger->dialogueArray.size(), 0);
        for (std::size_t i = 0; i < trigger->dialogueArray.size(); ++i) {
            trigger->dialogueArray[i].onEndSentence.AddListener([this, i] { ++sentenceEnds[i]; });
        }
        // One frame before the test body, so the loaded components have started; the check of the
        // empty conversation relies on its report being logged by now.
        run.Step();
    }

    // A press and release of the Next button through the pointer, as a player makes it.
    void PressNext() {
        // Press and release each get a frame of their own, so the input is seen as two changes. A
        // call therefore also moves the simulated time on by two steps.
        Input::PressPointer(kNext);
        run.Step();
        Input::ReleasePointer(kNext);
        run.Step();
    }
    bool Open() const { return box->GetBool("IsOpen"); }
};

// The four presses are one while the box is closed, which does nothing, two that show the second
// and third entries, and one that begins the ending. The first entry needs no press, as starting
// the conversation shows it.
TEST(DialogueManager, ThreeEntriesNeedFourPressesAndTheLastEndsHalfASecondLater) {
    Story story;
    EXPECT_FALSE(story.nextImage->pointerTarget);
    story.PressNext();  // closed: the button takes no press
    EXPECT_EQ(story.sentence->text, "");

    story.trigger->TriggerDialogue();
    EXPECT_TRUE(story.Open());
    EXPECT_TRUE(story.nextImage->pointerTarget);
    EXPECT_EQ(story.walkingStopped, 1);
    EXPECT_EQ(story.name->text, "Lola");
    EXPECT_EQ(story.sentence->text, "One");
    // Already 1 for the entry just shown: the event comes with the showing, not when the player
    // leaves the entry.
    EXPECT_EQ(story.sentenceEnds, (std::vector<int>{1, 0, 0}));

    story.PressNext();
    EXPECT_EQ(story.name->text, "Cook");
    EXPECT_EQ(story.sentence->text, "Two");
    story.PressNext();
    EXPECT_EQ(story.sentence->text, "Three");
    EXPECT_EQ(story.sentenceEnds, (std::vector<int>{1, 1, 1}));

    story.PressNext();  // the fourth press closes the box half a second later
    // The two runs bracket the delay: nothing has ended after 0.4 seconds, and everything has
    // after 0.5.
    story.run.RunFor(0.4);
    EXPECT_EQ(story.ends, 0);
    EXPECT_TRUE(story.Open());
    story.run.RunFor(0.1);
    EXPECT_EQ(story.ends, 1);
    EXPECT_FALSE(story.Open());
    EXPECT_EQ(story.walkingFreed, 1);
    EXPECT_FALSE(story.nextImage->pointerTarget);
    // The last entry's event comes again with the end.
    EXPECT_EQ(story.sentenceEnds, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(story.sentence->text, "Three");  // left as it was

    // The button is no longer a pointer target, so this press must not begin another ending; a
    // full second would be enough for one to show up in the count.
    story.PressNext();  // closed again
    story.run.RunFor(1);
    EXPECT_EQ(story.ends, 1);

    const std::size_t start = story.run.IndexOf("Dialogue started: Story");
    ASSERT_NE(start, std::string::npos);
    std::vector<std::string> lines;
    // Other systems may log in between, so only lines beginning with "Dialogue" are compared. The
    // exact list also proves that no line is logged twice.
    for (const auto& line : story.run.LinesSince(start)) {
        if (line.starts_with("Dialogue")) lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Dialogue started: Story", "Dialogue line 1 of 3: Lola",
                                               "Dialogue line 2 of 3: Cook", "Dialogue line 3 of 3: Lola",
                                               "Dialogue ended: Story"}));
}

TEST(DialogueManager, TheSideThatDoesNotSpeakKeepsItsPortraitGreyed) {
    // What the box should show after one entry. A row with an unchanged sprite and the grey colour
    // stands for a side the entry left out.
    struct Shown {
        const char* sentence;
        Sprite* left;
        Color leftColor;
        Sprite* right;
        Color rightColor;
    };
    Story story;
    const std::vector<Shown> shown = {
        {"One", story.lola, kWhite, story.cook, kWhite},       // both given: both in full colour
        {"Two", story.lola, kGrey, story.cookGlad, kWhite},    // no left sprite: Lola stays, greyed
        {"Three", story.lola, kWhite, story.cookGlad, kGrey},  // no right sprite: the glad cook stays, greyed
    };
    story.trigger->TriggerDialogue();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Starting the conversation already shows row 0, so three rows take two presses.
        if (i > 0) story.PressNext();
        const Shown& s = shown[i];
        SCOPED_TRACE(s.sentence);
        EXPECT_EQ(story.sentence->text, s.sentence);
        EXPECT_EQ(story.left->sprite, s.left);
        EXPECT_EQ(story.left->color, s.leftColor);
        EXPECT_EQ(story.right->sprite, s.right);
        EXPECT_EQ(story.right->color, s.rightColor);
    }
}

// The queue is emptied at once, but the ending still takes its half second. The counts {1, 0, 1}
// show that the skipped middle entry is never raised, while the last is raised by the ending
// although it was never shown.
TEST(DialogueManager, EndDialogueMidwaySkipsTheRestAndRaisesTheUnshownLastEntry) {
    Story story;
    story.trigger->TriggerDialogue();
    story.manager->EndDialogue();
    EXPECT_EQ(story.manager->PendingCount(), 0u);
    story.run.RunFor(0.4);
    EXPECT_EQ(story.ends, 0);
    story.run.RunFor(0.1);
    EXPECT_EQ(story.ends, 1);
    EXPECT_FALSE(story.Open());
    EXPECT_EQ(story.sentence->text, "One");
    EXPECT_EQ(story.sentenceEnds, (std::vector<int>{1, 0, 1}));
    story.PressNext();
    story.run.RunFor(1);
    EXPECT_EQ(story.ends, 1);
    EXPECT_EQ(story.sentence->text, "One");
}

TEST(DialogueManager, ASecondPressDuringTheEndingEndsTwice) {
    Story story;
    story.trigger->TriggerDialogue();
    story.PressNext();
    story.PressNext();
    story.PressNext();  // the ending begins
    story.run.RunFor(0.2);
    story.PressNext();  // and a second one with it
    story.run.RunFor(0.6);
    EXPECT_EQ(story.ends, 2);
    EXPECT_EQ(story.walkingFreed, 2);
    EXPECT_EQ(story.sentenceEnds, (std::vector<int>{1, 1, 3}));
    EXPECT_EQ(story.run.CountLogged("Dialogue ended: Story"), 2u);
}

// Unlike a further press, starting a conversation drops the pending ending. The second start comes
// 0.2 seconds into the delay, and the full second after it would reveal an ending left running.
// Two entries remain pending because the first of three is shown again.
TEST(DialogueManager, ANewConversationWithinTheHalfSecondCancelsTheEnding) {
    Story story;
    story.trigger->TriggerDialogue();
    story.manager->EndDialogue();
    story.run.RunFor(0.2);
    story.trigger->TriggerDialogue();
    story.run.RunFor(1);
    EXPECT_EQ(story.ends, 0);
    EXPECT_TRUE(story.Open());
    EXPECT_EQ(story.sentence->text, "One");
    EXPECT_EQ(story.manager->PendingCount(), 2u);
}

// A conversation that follows another (started when the first ends) opens the
// box again and takes presses; the first one's last entry is the one raised at
// its end, not the new conversation's.
TEST(DialogueManager, AConversationStartedFromTheEndOfAnotherCanBeMovedOn) {
    Story story;
    // Created in the trigger's own scene, because a trigger looks for the manager in its scene.
    SceneObject* next = story.trigger->Owner().GetScene().CreateObject("Sequel");
    auto* sequel = next->AddComponent<DialogueTrigger>();
    sequel->dialogueArray.resize(2);
    sequel->dialogueArray[0].name = "Cook";
    sequel->dialogueArray[0].sentence = "Four";
    sequel->dialogueArray[1].name = "Lola";
    sequel->dialogueArray[1].sentence = "Five";
    int sequelLastEnds = 0;
    sequel->dialogueArray[1].onEndSentence.AddListener([&] { ++sequelLastEnds; });
    bool started = false;
    story.manager->OnFullDialogueEnd.AddListener([&] {
        // The sequel's own end raises this event too; without the guard it would start itself
        // again and the box would never stay closed.
        if (started) return;
        started = true;
        sequel->TriggerDialogue();
    });

    story.trigger->TriggerDialogue();
    for (int press = 0; press < 3; ++press) story.PressNext();
    story.run.RunFor(0.6);
    ASSERT_TRUE(started);
    EXPECT_EQ(story.sentence->text, "Four");
    EXPECT_TRUE(story.Open());
    EXPECT_TRUE(story.nextImage->pointerTarget);
    // Stopped once for each conversation, but freed only by the end of the first, so the character
    // is held again while the sequel runs.
    EXPECT_EQ(story.walkingStopped, 2);
    EXPECT_EQ(story.walkingFreed, 1);
    EXPECT_EQ(story.sentenceEnds, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(sequelLastEnds, 0);

    story.PressNext();
    EXPECT_EQ(story.sentence->text, "Five");
    story.PressNext();
    story.run.RunFor(0.6);
    EXPECT_FALSE(story.Open());
    EXPECT_FALSE(story.nextImage->pointerTarget);
    EXPECT_EQ(story.walkingFreed, 2);
    // Once when "Five" was shown and once at the sequel's end, the same rule as for the first
    // conversation.
    EXPECT_EQ(sequelLastEnds, 2);
}

// The scene has neither the Animator nor the manager's reference to it, so the end is checked
// through the event and the button's pointer target instead of Open().
TEST(DialogueManager, RunsWithoutAnAnimatorOrAWalkingCharacter) {
    Story story(kThreeEntries, false);
    story.trigger->TriggerDialogue();
    for (int press = 0; press < 3; ++press) story.PressNext();
    story.run.RunFor(0.5);
    EXPECT_EQ(story.ends, 1);
    EXPECT_EQ(story.sentence->text, "Three");
    EXPECT_FALSE(story.nextImage->pointerTarget);
}

TEST(DialogueManager, EntriesCanRedirectTheTextAndDimOrHideThePortraits) {
    // The second entry's event sends later sentences to the aside and dims the
    // right portrait; the third hides both portraits.
    Story story(R"([
      { "name": "Lola", "leftSpeaker": "Lola", "rightSpeaker": "Cook", "sentence": "One" },
      { "name": "Lola", "leftSpeaker": "Lola", "rightSpeaker": "Cook", "sentence": "Two", "onEndSentence": [
          { "target": "Canvas/Box", "component": "DialogueManager", "method": "ChangeDialogueText", "argument": "Canvas/Box/Aside" },
          { "target": "Canvas/Box", "component": "DialogueManager", "method": "DimSprite", "argument": "Canvas/Box/Right" } ] },
      { "name": "Lola", "sentence": "Three", "onEndSentence": [
          { "target": "Canvas/Box", "component": "DialogueManager", "method": "HideSprites" } ] } ])");
    Text* aside = story.manager->Owner().Find("Aside")->GetComponent<Text>();
    story.trigger->TriggerDialogue();
    story.PressNext();
    EXPECT_EQ(story.sentence->text, "Two");
    // The entry names both speakers, which alone would leave both portraits in full colour. Grey
    // here means the entry's event is raised after the portraits are set, so its DimSprite has the
    // last word.
    EXPECT_EQ(story.right->color, kGrey);
    story.PressNext();
    // The redirect came with the second entry's event, after "Two" was written, so it takes effect
    // from the third entry on and the old text keeps what it had.
    EXPECT_EQ(story.sentence->text, "Two");
    EXPECT_EQ(aside->text, "Three");
    // Hiding switches off the portraits' whole objects, and ShowSprites switches the same ones
    // back on.
    EXPECT_FALSE(story.left->Owner().ActiveSelf());
    EXPECT_FALSE(story.right->Owner().ActiveSelf());
    story.manager->ShowSprites();
    EXPECT_TRUE(story.left->Owner().ActiveSelf());
    EXPECT_TRUE(story.right->Owner().ActiveSelf());
}

TEST(DialogueTrigger, AConversationWithoutEntriesIsReportedOnceAndEndsAtOnce) {
    // Loaded from content: reported as the trigger starts, not again when started.
    {
        // The inner block ends this story before the next is built, as both load a scene named
        // "Story".
        Story story("[]");
        EXPECT_TRUE(story.run.Logged("Story: No entries in dialogueArray"));
        story.run.ExpectError("Story: No entries in dialogueArray");
        story.trigger->TriggerDialogue();
        EXPECT_EQ(story.ends, 1);  // at once, so the scene can go on
        EXPECT_FALSE(story.Open());
        EXPECT_FALSE(story.nextImage->pointerTarget);
        story.trigger->TriggerDialogue();
        EXPECT_EQ(story.ends, 2);
        // Two starts on top of the report at loading still leave a single error line.
        EXPECT_EQ(story.run.ErrorLines().size(), 1u);
    }
    // Made in code: reported the first time it is started; the entry shown before
    // it is not raised again.
    Story story;
    story.trigger->TriggerDialogue();
    auto* empty = story.trigger->Owner().GetScene().CreateObject("Silence")->AddComponent<DialogueTrigger>();
    story.run.ExpectError("Silence: No entries in dialogueArray");
    // Interrupts the conversation that is showing its first entry. Each empty start ends at once
    // and counts one end, so two give 2, and the second that follows shows no delayed ending is
    // left behind.
    empty->TriggerDialogue();
    empty->TriggerDialogue();
    EXPECT_EQ(story.run.CountLogged("Silence: No entries in dialogueArray"), 1u);
    EXPECT_EQ(story.ends, 2);
    EXPECT_EQ(story.sentenceEnds, (std::vector<int>{1, 0, 0}));
    story.run.RunFor(1);
    EXPECT_EQ(story.ends, 2);
}

TEST(DialogueTrigger, WithoutADialogueManagerInItsSceneItSaysSo) {
    // Uses the bare fixture, since Story would bring a manager with it. The single entry keeps the
    // trigger from reporting an empty conversation instead.
    HudRun hud;
    auto* trigger = hud.run.NewScene().CreateObject("Lonely")->AddComponent<DialogueTrigger>();
    trigger->dialogueArray.resize(1);
    hud.run.ExpectError("Lonely: No DialogueManager in the scene to show the conversation");
    trigger->TriggerDialogue();
    EXPECT_TRUE(hud.run.Logged("Lonely: No DialogueManager in the scene to show the conversation"));
}

}  // namespace
}  // namespace simmer::hud_test
