// The shipped content, loaded in process the way the player loads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentLoader.h"
#include "engine/platform/EngineTypes.h"
#include "engine/testing/TestRun.h"
#include "game/GameTypes.h"
#include "game/cookbook/CookbookContentManager.h"
#include "game/cookbook/CookbookLayout.h"
#include "game/cookbook/CookbookList.h"
#include "game/cookbook/CookbookNoteData.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/DialogueTrigger.h"
#include "game/framework/Recipe.h"
#include "game/framework/SceneData.h"

namespace simmer {
namespace {

namespace fs = std::filesystem;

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
    testing::TestRun run;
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
    testing::TestRun run;
    RegisterEngineTypes();
    AssetDatabase::SetContentRoot(SIMMER_CONTENT_DIR);
    run.ExpectError("*");
    EXPECT_GT(ContentLoader::ValidateContent(), 0);
    EXPECT_TRUE(run.LoggedContaining("unknown component class 'ObjectiveManager'"));
    EXPECT_TRUE(run.LoggedContaining("unknown component class 'ChopIngredientObjective'"));
}

// A shipped scene, live, from the content folder.
struct Shipped {
    testing::TestRun run;
    Shipped() {
        RegisterGameTypes();
        AssetDatabase::SetContentRoot(SIMMER_CONTENT_DIR);
        ContentLoader::InstallSceneSource();
    }
    Scene& Load(const char* name) {
        Scene& scene = run.engine().LoadSceneNow(name);
        run.Step();
        return scene;
    }
};

TEST(ShippedContent, TheTinolaLeadsToAStoryOfTwoSpeakersThatEndsOnTheTitle) {
    Shipped shipped;
    auto* recipe = AssetDatabase::Get<Recipe>("BrothRecipe");
    ASSERT_NE(recipe, nullptr);
    ASSERT_NE(recipe->PostCookingScene, nullptr);
    EXPECT_EQ(recipe->PostCookingScene->SceneName, "TinolaStory");
    Scene& story = shipped.Load("TinolaStory");
    auto* trigger = story.Find("Story")->GetComponent<DialogueTrigger>();
    ASSERT_NE(trigger, nullptr);
    std::set<std::string> speakers;
    for (const Dialogue& entry : trigger->dialogueArray) speakers.insert(entry.name);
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
        EXPECT_TRUE(layouts.insert(layout->PageType()).second) << "two layouts of " << ToString(layout->PageType());
        cells += layout->MaxCountPerPage();
    }
    EXPECT_EQ(layouts.size(), 6u);
    auto* all = cookbook.Find("CookbookCanvas/AllNotes")->GetComponent<CookbookList>();
    ASSERT_NE(all, nullptr);
    EXPECT_GT(static_cast<int>(all->notes.size()), cells) << "every note should not fit on one grid page";
    const std::set<CookbookNoteData*> listed(all->notes.begin(), all->notes.end());
    std::set<CookbookPageType> used = {CookbookPageType::Title100ListGrid};
    for (const auto& name : AssetDatabase::IndexedNames()) {
        auto* note = AssetDatabase::IndexedKind(name) == "asset"
                         ? dynamic_cast<CookbookNoteData*>(AssetDatabase::Get<Asset>(name))
                         : nullptr;
        if (!note) continue;
        EXPECT_TRUE(listed.count(note)) << name << " is in no list";
        for (const CookbookPageData& page : note->pages) used.insert(page.pageType);
    }
    EXPECT_EQ(used, layouts);
}

}  // namespace
}  // namespace simmer
