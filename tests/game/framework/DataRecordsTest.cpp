#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/TypeBuilder.h"
#include "engine/platform/EngineSystems.h"
#include "engine/testing/TestRun.h"
#include "game/GameTypes.h"
#include "game/framework/FloatRange.h"
#include "game/framework/Grade.h"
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
    for (RangeCase c : {RangeCase{2.5f, 2.5f}, RangeCase{-1, 3}, RangeCase{0, 0.001f}}) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max);
        TestRun run{InstallEngineSystems};
        FloatRange range;
        range.Min = c.min;
        range.Max = c.max;
        std::set<float> seen;
        for (int i = 0; i < 200; ++i) {
            float value = range.RandomInRange();
            EXPECT_GE(value, c.min);
            EXPECT_LE(value, c.max);
            seen.insert(value);
        }
        if (c.min == c.max) {
            EXPECT_EQ(seen, std::set<float>{c.min});
        } else {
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
    StageData* stage = nullptr;

    static void Describe(TypeBuilder<RecordProbe>& type) {
        type.Field("spawnOffset", &RecordProbe::spawnOffset)
            .Field("option", &RecordProbe::option)
            .Field("results", &RecordProbe::results)
            .Field("stage", &RecordProbe::stage);
    }
};

TEST(DataRecords, LoadFromContentByTheirFieldNames) {
    content_test::ContentFixture content(RegisterGameTypes, {InstallEngineSystems});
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
    EXPECT_EQ(probe->stage, AssetDatabase::Get<StageData>("Broth"));
}

TEST(Grade, NamesFollowTheirValues) {
    // The stage component prints grades; their order is part of the data.
    const char* names[] = {"Ungraded", "S", "A", "B", "C", "D", "E", "F"};
    for (int value = 0; value < 8; ++value) EXPECT_STREQ(ToString(static_cast<Grade>(value)), names[value]);
}

}  // namespace
}  // namespace simmer
