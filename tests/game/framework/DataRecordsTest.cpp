/*
 * Tests how plain data records and data assets get their values. One part reads a range many times
 * and looks at the spread of the results. The content parts write JSON files into a
 * ContentFixture, call Index, and only then load a scene or ask AssetDatabase for an asset,
 * because names in the files are turned into pointers from what was indexed. Identity matters as
 * much as content here: two references to one name must give the same object. Errors met while
 * indexing stay in the run, where they are matched against the expected ones.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentLoader.h"
#include "engine/data/TypeBuilder.h"
#include "engine/platform/EngineSystems.h"
#include "engine/testing/TestRun.h"
#include "game/GameTypes.h"
#include "game/framework/FloatRange.h"
#include "game/framework/Grade.h"
#include "game/framework/Recipe.h"
#include "game/framework/SceneData.h"
#include "game/framework/StageData.h"
#include "game/framework/StageResult.h"
#include "game/framework/StateSwitchOption.h"
#include "tests/engine/data/ContentFixture.h"

namespace simmer {
namespace {

using testing::TestRun;

TEST(FloatRange, DrawsAFreshValueWithinBothEndsAtEveryRead) {
    struct RangeCase {
        float min, max;
    };
    // Three shapes of range: one with equal ends, one that spans zero, and one just 0.001 wide,
    // where a small rounding error would already leave the range.
    for (RangeCase c : {RangeCase{2.5f, 2.5f}, RangeCase{-1, 3}, RangeCase{0, 0.001f}}) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max);
        TestRun run{InstallEngineSystems};
        FloatRange range;
        range.Min = c.min;
        range.Max = c.max;
        // Holds the distinct values, so its size tells a fresh draw at each read from a value
        // drawn once and kept.
        std::set<float> seen;
        for (int i = 0; i < 200; ++i) {
            float value = range.RandomInRange();
            EXPECT_GE(value, c.min);
            EXPECT_LE(value, c.max);
            seen.insert(value);
        }
        if (c.min == c.max) {
            // Equal ends leave a single possible value, and the comparison is exact: 2.5 has to
            // come back 200 times without rounding.
            EXPECT_EQ(seen, std::set<float>{c.min});
        } else {
            // More than half of the 200 reads must differ. The bound stays well below 200 so that
            // a few chance repeats do not fail the test.
            EXPECT_GT(seen.size(), 100u);
        }
    }
}

// Holds every value record that components embed.
class RecordProbe : public Component {
public:
    FloatRange spawnOffset;
    StateSwitchOption option;
    std::vector<StageResult> results;
    // Written in the scene as an asset name and resolved to the shared asset, unlike the records
    // above, which are stored by value.
    StageData* stage = nullptr;

    // The strings are the JSON keys the loader matches, so they must agree with the scene text in
    // the test below.
    static void Describe(TypeBuilder<RecordProbe>& type) {
        type.Field("spawnOffset", &RecordProbe::spawnOffset)
            .Field("option", &RecordProbe::option)
            .Field("results", &RecordProbe::results)
            .Field("stage", &RecordProbe::stage);
    }
};

TEST(DataRecords, LoadFromContentByTheirFieldNames) {
    content_test::ContentFixture content(RegisterGameTypes, {InstallEngineSystems});
    // The probe is local to this file, so RegisterGameTypes cannot cover it; it has to be known
    // before the scene that names its class is loaded.
    TypeRegistry::Register<RecordProbe>();
    content.Write("assets/Broth.asset.json", R"({ "class": "StageData", "DisplayName": "Clear broth" })");
    content.Write("scenes/Records.scene.json", R"({ "objects": [ { "name": "Probe", "components": [ {
        "class": "RecordProbe", "spawnOffset": { "Min": -2, "Max": 4.5 },
        "option": { "continuePreviousState": true, "automaticallySwitchState": false },
        "results": [ { "Grade": "S", "Score": 900 }, { "Grade": "Ungraded", "Score": 0 }, { "Grade": "F", "Score": -5 } ],
        "stage": "Broth" } ] } ] })");
    content.Index();
    Scene& scene = content.run.engine().LoadSceneNow("Records");
    auto* probe = scene.Find("Probe")->GetComponent<RecordProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->spawnOffset.Min, -2.0f);
    EXPECT_EQ(probe->spawnOffset.Max, 4.5f);
    EXPECT_TRUE(probe->option.continuePreviousState);
    EXPECT_FALSE(probe->option.automaticallySwitchState);
    ASSERT_EQ(probe->results.size(), 3u);
    EXPECT_EQ(probe->results[0].Grade, Grade::S);
    EXPECT_EQ(probe->results[0].Score, 900);
    EXPECT_EQ(probe->results[1].Grade, Grade::Ungraded);
    EXPECT_EQ(probe->results[2].Grade, Grade::F);
    EXPECT_EQ(probe->results[2].Score, -5);
    ASSERT_NE(probe->stage, nullptr);
    EXPECT_EQ(probe->stage->DisplayName, "Clear broth");
    // The pointer must be the database's own object, not a second one with equal fields.
    EXPECT_EQ(probe->stage, AssetDatabase::Get<StageData>("Broth"));
}

// Every scene file is its scene's SceneData, named like the scene; an asset file of that name
// says more and stands in for it without a clash; a name that is no scene is still an error.
TEST(SceneData, EveryScenesFileIsItsSceneData) {
    content_test::ContentFixture content(RegisterGameTypes);
    content.Write("scenes/Overview.scene.json",
                  R"({ "objects": [ { "name": "Icon", "components": [ { "class": "Image", "sprite": "dish" } ] },
                                    { "name": "Soup" } ] })");
    content.Write("scenes/Soup.scene.json",
                  R"({ "objects": [ { "name": "Pot", "components": [ { "class": "Image", "sprite": "pot" } ] } ] })");
    content.Write("scenes/Stew.scene.json", R"({ "objects": [] })");
    // The SceneName differs from the file name on purpose. If the scene file's own data were used,
    // Stages[1] would say "Stew"; "Soup" shows that the asset file was taken.
    content.Write("assets/Stew.asset.json", R"({ "class": "SceneData", "SceneName": "Soup" })");
    content.Write("sprites/dish.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)");
    content.Write("sprites/pot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)");
    // Only scene files in a scenes folder are scenes.
    content.Write("assets/Loose.scene.json", R"({ "objects": [] })");
    // Soup is listed twice to check sharing, and Loose names a scene file outside the scenes
    // folder, so that one reference has nothing to resolve to.
    content.Write("assets/Dish.asset.json", R"({ "class": "Recipe", "CookingOverview": "Overview",
        "Stages": [ "Soup", "Stew", "Soup" ], "PostCookingScene": "Loose" })");
    content.Index();
    content.run.ExpectError("assets/Dish.asset.json: /PostCookingScene: there is no SceneData asset named 'Loose'");

    auto* recipe = AssetDatabase::Get<Recipe>("Dish");
    ASSERT_NE(recipe, nullptr);
    ASSERT_NE(recipe->CookingOverview, nullptr);
    EXPECT_EQ(recipe->CookingOverview->SceneName, "Overview");
    ASSERT_EQ(recipe->Stages.size(), 3u);
    EXPECT_EQ(recipe->Stages[0]->SceneName, "Soup");
    EXPECT_EQ(recipe->Stages[0], recipe->Stages[2]);  // shared by identity
    EXPECT_EQ(recipe->Stages[0], AssetDatabase::Get<SceneData>("Soup"));
    EXPECT_EQ(recipe->Stages[1]->SceneName, "Soup") << "the asset file stands in for the scene's own";
    // The failed reference stays null while the other fields of the same recipe are still filled.
    EXPECT_EQ(recipe->PostCookingScene, nullptr);
    // The unresolved Loose is the single error, so the scene file and the asset file both called
    // Stew raised none.
    EXPECT_EQ(content.run.ErrorLines().size(), 1u);

    // What a scene names, for its pictures: a scene it names is not a file to look through.
    const std::vector<std::string> named = ContentLoader::AssetsNamedBy("Overview");
    // Compared as sets, so order and repeats do not count. The sprite "pot" belongs to the Soup
    // scene and would show up here if that scene were looked through as well.
    EXPECT_EQ(std::set<std::string>(named.begin(), named.end()), (std::set<std::string>{"dish", "Soup"}));
}

TEST(Grade, NamesFollowTheirValues) {
    // The stage component prints grades; their order is part of the data.
    const char* names[] = {"Ungraded", "S", "A", "B", "C", "D", "E", "F"};
    // Casts 0 to 7 in turn, so 0 must print "Ungraded", 1 "S" and 7 "F". Moving an enumerator
    // changes what stored numbers mean and fails here.
    for (int value = 0; value < 8; ++value) EXPECT_STREQ(ToString(static_cast<Grade>(value)), names[value]);
}

}  // namespace
}  // namespace simmer
