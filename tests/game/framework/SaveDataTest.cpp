#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetDatabase.h"
#include "engine/platform/EngineSystems.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestRun.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameTypes.h"
#include "game/framework/Resource.h"
#include "game/framework/ResourceSaver.h"
#include "game/framework/SaveData.h"
#include "game/framework/SceneController.h"
#include "game/framework/SceneData.h"
#include "tests/engine/data/ContentFixture.h"
#include "tests/game/SceneBuilding.h"

namespace simmer {
namespace {

using testing::TestRun;

// Saves `first` then `second` under one key of one table and reads it back.
template <class T>
void ExpectOverwrite(SaveData& store, const SaveData::KeyValuePairLists<T>& table, T first, T second) {
    store.Save("key", first);
    store.Save("key", second);
    EXPECT_EQ(table.keys, std::vector<std::string>{"key"});
    ASSERT_EQ(table.values.size(), 1u);
    T loaded{};
    EXPECT_TRUE(store.Load("key", loaded));
    EXPECT_EQ(loaded, second);
}

TEST(SaveData, EachTableOverwritesItsKeyAndKeepsOneEntry) {
    TestRun run{InstallEngineSystems};
    auto* store = Assets::Create<SaveData>("Store");
    {
        SCOPED_TRACE("int");
        ExpectOverwrite(*store, store->intKeyValuePairLists, 1, 2);
    }
    {
        SCOPED_TRACE("bool");
        ExpectOverwrite(*store, store->boolKeyValuePairLists, true, false);
    }
    {
        SCOPED_TRACE("string");
        ExpectOverwrite(*store, store->stringKeyValuePairLists, std::string("salt"), std::string("pepper"));
    }
    {
        SCOPED_TRACE("vector");
        ExpectOverwrite(*store, store->vector3KeyValuePairLists, Vec3(1, 2, 3), Vec3(-4, 5, 0.5f));
    }
    {
        SCOPED_TRACE("rotation");
        ExpectOverwrite(*store, store->quaternionKeyValuePairLists, Quaternion(), Quaternion(0, 0, 0.7071f, 0.7071f));
    }
}

TEST(SaveData, LookupsAreExactAndTablesIndependent) {
    TestRun run{InstallEngineSystems};
    auto* store = Assets::Create<SaveData>("Store");
    store->Save("Coins", 5);
    store->Save("Coins", "five");  // a literal goes to the string table, not the flag table
    store->Save("Pots", 2);
    store->Save("Coins", 6);

    EXPECT_EQ(store->intKeyValuePairLists.keys, (std::vector<std::string>{"Coins", "Pots"}));
    EXPECT_EQ(store->intKeyValuePairLists.values, (std::vector<int>{6, 2}));
    EXPECT_TRUE(store->boolKeyValuePairLists.keys.empty());

    int number = -1;
    std::string text = "untouched";
    EXPECT_TRUE(store->Load("Coins", number));
    EXPECT_EQ(number, 6);
    EXPECT_TRUE(store->Load("Coins", text));
    EXPECT_EQ(text, "five");

    // A miss answers no and leaves the value as it was.
    number = -1;
    bool flag = true;
    EXPECT_FALSE(store->Load("coins", number));
    EXPECT_FALSE(store->Load("Coins ", number));
    EXPECT_FALSE(store->Load("Coins", flag));
    EXPECT_EQ(number, -1);
    EXPECT_TRUE(flag);

    // An empty key is an ordinary key.
    store->Save("", 9);
    EXPECT_TRUE(store->Load("", number));
    EXPECT_EQ(number, 9);
}

TEST(SaveData, LoadsAsOneSharedAssetAndResetEmptiesEveryTable) {
    content_test::ContentFixture content(RegisterGameTypes, {InstallEngineSystems});
    content.Write("assets/Store.asset.json", R"({ "class": "SaveData" })");
    content.Index();
    auto* store = AssetDatabase::Get<SaveData>("Store");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store, AssetDatabase::Get<SaveData>("Store"));
    store->Save("a", 1);
    store->Save("a", true);
    store->Save("a", "x");
    store->Save("a", Vec3(1, 1, 1));
    store->Save("a", Quaternion());
    store->Reset();
    int number = 0;
    bool flag = false;
    std::string text;
    Vec3 vector;
    Quaternion rotation;
    EXPECT_FALSE(store->Load("a", number) || store->Load("a", flag) || store->Load("a", text) ||
                 store->Load("a", vector) || store->Load("a", rotation));
}

// A resource and its saver in a scene, their enable calls made after both exist.
struct Saved {
    Resource* resource = nullptr;
    ResourceSaver* saver = nullptr;
};
Saved AddSavedResource(Scene& s, const std::string& objectName, const std::string& id, int value, SaveData* store,
                       SceneObject* parent = nullptr) {
    Saved saved;
    saved.resource = s.CreateObject(objectName, parent)->AddComponent<Resource>();
    saved.resource->Value = value;
    saved.saver = s.CreateObject(objectName + " Saver", parent)->AddComponent<ResourceSaver>();
    saved.saver->resourceToSave = saved.resource;
    saved.saver->uniqueIdentifier = id;
    saved.saver->saveData = store;
    return saved;
}

TEST(ResourceSaver, KeyIsTheObjectNameTheClassNameAndTheIdentifier) {
    TestRun run{InstallEngineSystems};
    auto* store = Assets::Create<SaveData>("Store");
    Saved a, b, other;
    testing::LoadBuiltScene(run, "Pantry", [&](Scene& s) {
        // Same object name and identifier under different parents: one key.
        a = AddSavedResource(s, "Coins", "bag", 5, store, s.CreateObject("Left"));
        b = AddSavedResource(s, "Coins", "bag", 7, store, s.CreateObject("Right"));
        other = AddSavedResource(s, "Coins", "purse", 1, store);
    });
    EXPECT_EQ(a.saver->Key(), "Coinssimmer::Resourcebag");
    EXPECT_EQ(b.saver->Key(), a.saver->Key());
    EXPECT_EQ(other.saver->Key(), "Coinssimmer::Resourcepurse");

    a.saver->Save();
    b.saver->Save();
    other.saver->Save();
    EXPECT_TRUE(run.Logged("Coins: 5"));
    EXPECT_TRUE(run.Logged("Coins: 7"));
    EXPECT_EQ(store->intKeyValuePairLists.values, (std::vector<int>{7, 1}));

    a.saver->Load();
    EXPECT_EQ(a.resource->Value, 7);
}

TEST(ResourceSaver, SavesAndLoadsAroundSceneSwitchesOnlyWhileEnabled) {
    TestRun run{InstallEngineSystems};
    auto* store = Assets::Create<SaveData>("Store");
    Saved coins;
    testing::LoadBuiltScene(run, "Pantry", [&](Scene& s) { coins = AddSavedResource(s, "Coins", "", 4, store); });

    SceneController::AfterSceneLoad().Raise();  // nothing stored yet: the authored value stays
    EXPECT_EQ(coins.resource->Value, 4);
    SceneController::BeforeSceneUnload().Raise();
    EXPECT_TRUE(run.Logged("Coins: 4"));
    coins.resource->Value = 0;
    SceneController::AfterSceneLoad().Raise();
    EXPECT_EQ(coins.resource->Value, 4);

    coins.saver->SetEnabled(false);
    coins.resource->Value = 8;
    run.ClearLog();
    SceneController::BeforeSceneUnload().Raise();
    store->Save(coins.saver->Key(), 1);
    SceneController::AfterSceneLoad().Raise();
    EXPECT_TRUE(run.Lines().empty());
    EXPECT_EQ(coins.resource->Value, 8);
}

TEST(ResourceSaver, ValueChangedInAContentSceneIsBackWhenThePlayerReturns) {
    TestRun run{InstallEngineSystems};
    auto* store = Assets::Create<SaveData>("Store");
    auto* first = Assets::Create<SceneData>("Pantry");
    first->SceneName = "Pantry";
    Saved coins;
    SceneManager::RegisterScene("Pantry", [&](Scene& s) { coins = AddSavedResource(s, "Coins", "jar", 3, store); });
    SceneManager::RegisterScene("Street", [](Scene& s) { s.CreateObject("Content"); });
    SceneController* controller = nullptr;
    CanvasGroup* fader = nullptr;
    testing::LoadBuiltScene(run, "Persistent", [&](Scene& s) {
        auto* camera = s.CreateObject("Camera")->AddComponent<Camera>();
        fader = s.CreateObject("Fader")->AddComponent<CanvasGroup>();
        controller = s.CreateObject("SceneController")->AddComponent<SceneController>();
        controller->mainCamera = camera;
        controller->faderCanvasGroup = fader;
        controller->sceneDataToLoad = first;
        controller->fadeDuration = 0.1f;
    });
    auto fadedIn = [&](const char* scene) {
        return run.RunUntil([&] {
            return SceneManager::GetActiveScene()->Name() == scene && !controller->IsFading() && fader->alpha == 0;
        });
    };

    ASSERT_TRUE(fadedIn("Pantry"));
    EXPECT_EQ(coins.resource->Value, 3);  // first visit: nothing stored
    coins.resource->Value = 10;

    controller->FadeAndLoadScene("Street");
    ASSERT_TRUE(fadedIn("Street"));
    EXPECT_TRUE(run.Logged("Coins: 10"));

    controller->FadeAndLoadScene("Pantry");
    ASSERT_TRUE(fadedIn("Pantry"));
    EXPECT_EQ(coins.resource->Value, 10);         // a fresh instance, with the stored value
    EXPECT_EQ(run.CountLogged("Coins: 10"), 1u);  // the old saver left with its scene
    EXPECT_EQ(store->intKeyValuePairLists.keys, std::vector<std::string>{"Coinssimmer::Resourcejar"});
}

}  // namespace
}  // namespace simmer
