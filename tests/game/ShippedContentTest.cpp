// The shipped content, loaded in process the way the player loads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentLoader.h"
#include "engine/platform/EngineTypes.h"
#include "engine/testing/TestRun.h"
#include "game/GameTypes.h"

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

}  // namespace
}  // namespace simmer
