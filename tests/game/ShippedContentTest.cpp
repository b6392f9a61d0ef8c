// The shipped content, loaded in process the way the player loads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentLoader.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/EngineTypes.h"
#include "engine/render/Renderer2D.h"
#include "engine/testing/TestRun.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/GameTypes.h"
#include "game/cookbook/CookbookContentManager.h"
#include "game/cookbook/CookbookLayout.h"
#include "game/cookbook/CookbookList.h"
#include "game/cookbook/CookbookNoteData.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/DialogueTrigger.h"
#include "game/framework/Recipe.h"
#include "game/framework/SceneData.h"
#include "game/hud/ObjectiveItemUI.h"
#include "game/hud/TaskUI.h"
#include "game/objectives/Kitchen.h"
#include "game/progression/Step.h"
#include "game/worldmap/InteractiveObject.h"
#include "game/worldmap/PlayerAdventureController.h"

namespace simmer {
namespace {

namespace fs = std::filesystem;

// Looks only at the folder itself and not below it. A missing folder makes the iterator throw,
// which also fails the test.
std::size_t SceneFileCount(const fs::path& content) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(content / "scenes")) {
        if (entry.path().filename().string().ends_with(".scene.json")) ++count;
    }
    return count;
}

// Every scene, asset and template loads with the game's own registration and
// logs no error line at all.
TEST(ShippedContent, EverySceneAssetAndTemplateLoadsWithoutAnError) {
    testing::TestRun run{InstallEngineSystems};
    RegisterGameTypes();
    AssetDatabase::SetContentRoot(SIMMER_CONTENT_DIR);
    ContentLoader::InstallSceneSource();

    // The walk covers something of every kind the game ships.
    std::map<std::string, int> kinds;
    for (const auto& name : AssetDatabase::IndexedNames()) ++kinds[AssetDatabase::IndexedKind(name)];
    for (const char* kind : {"asset", "template", "sprite", "controller"}) {
        EXPECT_GT(kinds[kind], 0) << "no " << kind << " is shipped";
    }
    EXPECT_GT(SceneFileCount(SIMMER_CONTENT_DIR), 0u);

    EXPECT_EQ(ContentLoader::ValidateContent(), 0);
    EXPECT_EQ(run.ErrorLines(), std::vector<std::string>{});
}

// The same walk without the game's classes finds the game's components unknown:
// the walk reads every component of every scene.
TEST(ShippedContent, WithoutTheGamesRegistrationTheWalkReportsErrors) {
    testing::TestRun run{InstallEngineSystems};
    RegisterEngineTypes();
    AssetDatabase::SetContentRoot(SIMMER_CONTENT_DIR);
    run.ExpectError("*");
    EXPECT_GT(ContentLoader::ValidateContent(), 0);
    EXPECT_TRUE(run.LoggedContaining("unknown component class 'ObjectiveManager'"));
    EXPECT_TRUE(run.LoggedContaining("unknown component class 'ChopIngredientObjective'"));
}

// A shipped scene, live, from the content folder.
struct Shipped {
    testing::TestRun run{InstallEngineSystems};
    Shipped() {
        RegisterGameTypes();
        AssetDatabase::SetContentRoot(SIMMER_CONTENT_DIR);
        ContentLoader::InstallSceneSource();
    }
    // One frame is stepped after the load, so what a scene does at its start has happened before a
    // test looks. The reference is good only while that scene stays loaded.
    Scene& Load(const char* name) {
        Scene& scene = run.engine().LoadSceneNow(name);
        run.Step();
        return scene;
    }
};

TEST(ShippedContent, TheTinolaLeadsToAStoryOfTwoSpeakers) {
    Shipped shipped;
    auto* recipe = AssetDatabase::Get<Recipe>("BrothRecipe");
    ASSERT_NE(recipe, nullptr);
    ASSERT_NE(recipe->PostCookingScene, nullptr);
    EXPECT_EQ(recipe->PostCookingScene->SceneName, "TinolaStory");
    Scene& story = shipped.Load("TinolaStory");
    auto* trigger = story.Find("Story")->GetComponent<DialogueTrigger>();
    ASSERT_NE(trigger, nullptr);
    std::set<std::string> speakers;
    // The set drops repeated names, so its size is the number of different speakers, however many
    // lines each has.
    for (const Dialogue& entry : trigger->dialogueArray) speakers.insert(entry.name);
    // The number of lines is a lower bound, so the story can grow without touching this test,
    // while the number of speakers is exact.
    EXPECT_GE(trigger->dialogueArray.size(), 6u);
    EXPECT_EQ(speakers.size(), 2u);
    auto* manager = story.Find("StoryCanvas/DialogueBox")->GetComponent<DialogueManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->OnFullDialogueEnd.AuthoredCount(), 1u);
    // It opens as the scene starts.
    EXPECT_TRUE(shipped.run.Logged("Dialogue line 1 of " + std::to_string(trigger->dialogueArray.size()) + ": " +
                                   trigger->dialogueArray[0].name));
}

TEST(ShippedContent, TheCookbookShowsEveryNoteAndHasALayoutForEveryPageType) {
    Shipped shipped;
    Scene& cookbook = shipped.Load("Cookbook");
    auto* manager = cookbook.Find("CookbookCanvas/Book")->GetComponent<CookbookContentManager>();
    ASSERT_NE(manager, nullptr);
    std::set<CookbookPageType> layouts;
    int cells = 0;
    for (CookbookLayout* layout : manager->Owner().GetComponentsInChildren<CookbookLayout>(true)) {
        // insert reports false for a type already in the set, which is how a second layout for one
        // page type is caught.
        EXPECT_TRUE(layouts.insert(layout->PageType()).second) << "two layouts of " << ToString(layout->PageType());
        cells += layout->MaxCountPerPage();
    }
    EXPECT_EQ(layouts.size(), 6u);
    auto* all = cookbook.Find("CookbookCanvas/AllNotes")->GetComponent<CookbookList>();
    ASSERT_NE(all, nullptr);
    // There are more notes than the cells of all layouts added together, so no single page can
    // hold them and the book has to turn pages.
    EXPECT_GT(static_cast<int>(all->notes.size()), cells) << "every note should not fit on one grid page";
    const std::set<CookbookNoteData*> listed(all->notes.begin(), all->notes.end());
    // The grid type is put in by hand; the loop below adds only the types that the notes' own
    // pages name.
    std::set<CookbookPageType> used = {CookbookPageType::Title100ListGrid};
    for (const auto& name : AssetDatabase::IndexedNames()) {
        // Only entries of the kind "asset" are fetched, and the cast gives null for those of
        // another class, which are then skipped.
        auto* note = AssetDatabase::IndexedKind(name) == "asset"
                         ? dynamic_cast<CookbookNoteData*>(AssetDatabase::Get<Asset>(name))
                         : nullptr;
        if (!note) continue;
        EXPECT_TRUE(listed.count(note)) << name << " is in no list";
        for (const CookbookPageData& page : note->pages) used.insert(page.pageType);
    }
    // Equality works both ways: a page type without a layout fails, and so does a layout that no
    // page uses.
    EXPECT_EQ(used, layouts);
}

// "<word> <i> of <n>" in a text, the word in lower case; no word when it counts nothing.
struct Count {
    std::string word;
    int at = 0;
    int of = 0;
};
Count CountIn(const std::string& text) {
    static const std::regex count(R"(([A-Za-z]+) ([0-9]+)( of ([0-9]+))?)");
    std::smatch m;
    if (!std::regex_search(text, m, count)) return {};
    std::string word = m[1];
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return {word, std::stoi(m[2]), m[4].matched ? std::stoi(m[4]) : 0};
}

// A recipe's step shows two counts: its place among the recipe's parts in the
// header, and each objective's place in the list (a rush's task panels count nothing). They never share a word, or
// "step 1 of 3" above "Step 1 of 2" reads as one count gone wrong; the
// overview's labels name the recipe's parts as the header does.
TEST(ShippedContent, AStepsHeaderCountsTheRecipesPartsInAWordOfItsOwn) {
    struct Dish {
        std::string name, overview;
        std::vector<std::string> stages;
    };
    std::vector<Dish> dishes;
    {
        Shipped shipped;
        for (const auto& name : AssetDatabase::IndexedNames()) {
            auto* recipe = AssetDatabase::IndexedKind(name) == "asset"
                               ? dynamic_cast<Recipe*>(AssetDatabase::Get<Asset>(name))
                               : nullptr;
            if (!recipe || recipe->Stages.size() < 2 || !recipe->CookingOverview) continue;
            Dish dish{name, recipe->CookingOverview->SceneName, {}};
            for (const SceneData* stage : recipe->Stages) dish.stages.push_back(stage->SceneName);
            dishes.push_back(dish);
        }
    }
    ASSERT_GE(dishes.size(), 2u);
    for (const Dish& dish : dishes) {
        SCOPED_TRACE(dish.name);
        std::string partWord;
        const int parts = static_cast<int>(dish.stages.size());
        for (int i = 0; i < parts; ++i) {
            SCOPED_TRACE(dish.stages[i]);
            Shipped shipped;
            Scene& step = shipped.Load(dish.stages[i].c_str());
            SceneObject* title = step.Find("Canvas/StepTitle");
            ASSERT_NE(title, nullptr);
            const Count header = CountIn(title->GetComponent<Text>()->text);
            EXPECT_EQ(header.at, i + 1);
            EXPECT_EQ(header.of, parts);
            if (i == 0) partWord = header.word;
            EXPECT_EQ(header.word, partWord);
            const auto items = step.Find("Canvas")->GetComponentsInChildren<ObjectiveItemUI>(true);
            // A rush lists its tasks' panels instead of objectives.
            const auto panels = step.Find("Canvas")->GetComponentsInChildren<TaskUI>(true);
            ASSERT_FALSE(items.empty() && panels.empty());
            for (TaskUI* panel : panels) {
                for (Text* words : panel->GetComponentsInChildren<Text>(true)) {
                    EXPECT_NE(CountIn(words->text).word, header.word) << words->text;
                }
            }
            for (ObjectiveItemUI* item : items) {
                const Count listed = CountIn(item->titleText->text);
                EXPECT_EQ(listed.of, static_cast<int>(items.size())) << item->titleText->text;
                EXPECT_NE(listed.word, header.word)
                    << title->GetComponent<Text>()->text << " over " << item->titleText->text;
            }
        }
        Shipped shipped;
        Scene& overview = shipped.Load(dish.overview.c_str());
        std::set<int> labelled;
        std::vector<Step*> steps;
        for (std::size_t root = 0; root < overview.RootCount(); ++root) {
            for (Step* part : overview.GetRoot(root)->GetComponentsInChildren<Step>(true)) steps.push_back(part);
        }
        for (Step* part : steps) {
            SceneObject* number = part->Owner().Find("Number");
            ASSERT_NE(number, nullptr);
            const Count label = CountIn(number->GetComponent<Text>()->text);
            EXPECT_EQ(label.word, partWord) << number->GetComponent<Text>()->text;
            labelled.insert(label.at);
        }
        EXPECT_EQ(labelled.size(), dish.stages.size());
    }
}

// The longest instruction the game ships wraps to a second line in its item at
// a size that still reads in a narrow window, rather than shrinking to fit.
TEST(ShippedContent, ALongObjectiveInstructionWrapsAtAReadableSize) {
    Shipped shipped;
    std::unique_ptr<Display> display = Display::OpenHeadless({});
    ASSERT_NE(display, nullptr);
    display->Renderer().SetFontFolders({fs::path(SIMMER_CONTENT_DIR) / "fonts"});
    Scene& step = shipped.Load("TortangStep2");
    shipped.run.RunFor(1.5);  // the items have slid in
    const std::string longest = "Tilt the phone right to pour the egg (hold Right, or D)";
    Text* instruction = nullptr;
    for (ObjectiveItemUI* item : step.Find("Canvas")->GetComponentsInChildren<ObjectiveItemUI>(true)) {
        if (item->instructionText && item->instructionText->text == longest) instruction = item->instructionText.Get();
    }
    ASSERT_NE(instruction, nullptr);
    display->Renderer().DrawFrame();
    // Rows of the instruction's rectangle with dark ink in them, grouped into lines.
    const Rect r = instruction->GetTransform().LaidOutRect();
    std::vector<int> lines;  // the height of each run of inked rows
    bool inLine = false;
    for (int y = static_cast<int>(r.y + r.height); y >= static_cast<int>(r.y); --y) {
        bool ink = false;
        for (int x = static_cast<int>(r.x); x < r.x + r.width && !ink; x += 2) ink = display->ReadPixel(x, y).r < 0.6f;
        if (ink && !inLine) lines.push_back(0);
        if (ink) ++lines.back();
        inLine = ink;
    }
    ASSERT_EQ(lines.size(), 2u) << "at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    // From its tallest letters to its lowest, a line drawn at the size asked for
    // (46) stands over 40 high; squeezed into a one-line item it stood 29.
    for (int height : lines) EXPECT_GE(height, 34) << "each line drawn at a readable size";
}

// Talking to Aling Nena opens a conversation in the street's dialogue box; the
// character walks for no tap while it runs, the presses of Next included, and
// walks again once it is over.
TEST(ShippedContent, TheStreetsConversationHoldsTheCharacterUntilItEnds) {
    Shipped shipped;
    Scene& street = shipped.Load("Street");
    SceneObject* hero = street.Find("Hero");
    ASSERT_NE(hero, nullptr);
    auto* walker = hero->GetComponent<PlayerAdventureController>();
    auto* vendor = street.Find("Vendor")->GetComponent<InteractiveObject>();
    auto* trigger = street.Find("Vendor")->GetComponent<DialogueTrigger>();
    SceneObject* talkControl = street.Find("Vendor/TalkCanvas");
    SceneObject* next = street.Find("Hud/DialogueBox/Panel/Next");
    // One assertion guards every pointer used below, so a renamed object in the scene stops the
    // test here.
    ASSERT_TRUE(walker && vendor && trigger && talkControl && next);
    std::set<std::string> speakers;
    for (const Dialogue& entry : trigger->dialogueArray) {
        speakers.insert(entry.name);
        EXPECT_TRUE(entry.leftSpeaker || entry.rightSpeaker) << entry.name << " speaks without a portrait";
    }
    EXPECT_GE(trigger->dialogueArray.size(), 4u);
    EXPECT_EQ(speakers.size(), 2u);

    // Press and release fall in separate frames, so the game gets to see the pointer down before
    // it goes up.
    auto tap = [&](Vec2 screen) {
        Input::PressPointer(screen);
        shipped.run.Step();
        Input::ReleasePointer(screen);
        shipped.run.Step();
    };
    const float startX = hero->transform.Position().x;
    const Vec2 onTheStreet = {100, 900};  // left of the character, clear of every control

    // The talk is started by a direct call, which leaves the first line showing without any tap.
    vendor->Talk();
    shipped.run.RunFor(0.4);  // the box has risen
    // The position is read after the box has risen; read earlier, it could point to where Next no
    // longer is.
    const Vec2 onNext = next->GetComponent<UiRect>()->ScreenRect().Center();
    ASSERT_GT(onNext.x, 540) << "a leaked press on Next would walk the character right";
    EXPECT_FALSE(walker->CanAct());
    EXPECT_FALSE(talkControl->ActiveSelf()) << "a press on the box could start the talk again beneath";
    tap(onTheStreet);
    shipped.run.RunFor(1);
    // Exact equality is right here, because a character that never moves keeps the very same
    // number.
    EXPECT_EQ(hero->transform.Position().x, startX);

    const std::size_t count = trigger->dialogueArray.size();
    for (std::size_t shown = 2; shown <= count; ++shown) {
        tap(onNext);
        shipped.run.RunFor(0.2);
        EXPECT_TRUE(shipped.run.Logged("Dialogue line " + std::to_string(shown) + " of " + std::to_string(count) +
                                       ": " + trigger->dialogueArray[shown - 1].name));
    }
    // One tap beyond the last line closes the conversation.
    tap(onNext);
    shipped.run.RunFor(0.6);
    EXPECT_TRUE(shipped.run.Logged("Dialogue ended: Vendor"));
    EXPECT_TRUE(walker->CanAct());
    EXPECT_TRUE(talkControl->ActiveSelf());
    // Next lies to the right of the character, so a press that leaked through on any of these taps
    // would have raised x.
    EXPECT_EQ(hero->transform.Position().x, startX);

    // Closed, the box takes no press: the same tap on Next's place now walks it.
    tap(onNext);
    shipped.run.RunFor(0.5);
    // This also proves the tap point itself: it does move the character once the box is gone, so
    // the standstill above was the conversation's doing.
    EXPECT_GT(hero->transform.Position().x, startX);
    EXPECT_EQ(shipped.run.ErrorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace simmer
