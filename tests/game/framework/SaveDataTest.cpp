/*
 * Exercises a typed key-value store of game progress, first in memory, then through its file, then
 * through the components that feed it. The in-memory tests save and load directly and also read
 * the parallel key and value lists, so order and overwriting are visible. The file tests start one
 * run after another over the same save folder: a run queues its saves, `WritePending` puts them on
 * disk, and the next run reads them when it gets the store. The last tests raise the scene and
 * stop events, by hand or through a real scene switch, and check what the savers copy into the
 * store and back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Asset.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/SaveFolder.h"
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
#include "game/framework/SoundSettingsSaver.h"
#include "tests/engine/data/ContentFixture.h"
#include "tests/game/SceneBuilding.h"

namespace simmer {
namespace {

using testing::TestRun;

// Saves `first` then `second` under one key of one table and reads it back.
template <class T>
void ExpectOverwrite(SaveData& store, const SaveData::KeyValuePairLists<T>& table, T first, T second) {
    // The type of the value picks the table, so `table` has to be the one meant for T. A save that
    // landed elsewhere would leave its key list empty and fail the first check.
    store.Save("key", first);
    store.Save("key", second);
    EXPECT_EQ(table.keys, std::vector<std::string>{"key"});
    // Keys and values are parallel lists, so the second save has to replace the value in place.
    // One key with two values would shift the value of each later key.
    ASSERT_EQ(table.values.size(), 1u);
    T loaded{};
    // The answer is checked as well as the value: for the flag table a fresh `loaded` is false
    // already, the same as the expected second value.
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
        // The strings are built explicitly because T is deduced from the table and from both
        // values. Bare literals would deduce a character pointer, which conflicts with
        // std::string, and the call would not compile.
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
    // In C++ a pointer converts to bool by a standard conversion, which beats the user-defined one
    // to std::string. With overloads for bool and std::string alone, this call would store a flag.
    store->Save("Coins", "five");  // a literal goes to the string table, not the flag table
    store->Save("Pots", 2);
    store->Save("Coins", 6);

    EXPECT_EQ(store->intKeyValuePairLists.keys, (std::vector<std::string>{"Coins", "Pots"}));
    // The second integer for "Coins" arrives after "Pots" but keeps the first slot, so the values
    // read 6, 2 and not 2, 6.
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
    // Neither a different case nor a trailing space finds the key. "Coins" itself exists for
    // integers and strings, but the flag table does not look there.
    EXPECT_FALSE(store->Load("coins", number));
    EXPECT_FALSE(store->Load("Coins ", number));
    EXPECT_FALSE(store->Load("Coins", flag));
    EXPECT_EQ(number, -1);
    EXPECT_TRUE(flag);

    // An empty key is an ordinary key.
    store->Save("", 9);
    // `number` still holds -1 from the misses above, so a 9 here can come only from the entry
    // under the empty key.
    EXPECT_TRUE(store->Load("", number));
    EXPECT_EQ(number, 9);
}

TEST(SaveData, LoadsAsOneSharedAssetAndResetEmptiesEveryTable) {
    content_test::ContentFixture content(RegisterGameTypes, {InstallEngineSystems});
    content.Write("assets/Store.asset.json", R"({ "class": "SaveData" })");
    // The asset file has to be written before the index is built, and the index built before the
    // store is looked up by name.
    content.Index();
    auto* store = AssetDatabase::Get<SaveData>("Store");
    ASSERT_NE(store, nullptr);
    // Two lookups give the same object, so whoever asks for the store by name shares one set of
    // tables.
    EXPECT_EQ(store, AssetDatabase::Get<SaveData>("Store"));
    // One key goes into all five tables, so a table that `Reset` skipped would still answer for
    // it.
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
    // The chain stops at the first hit. It reaches the fifth table only when the four before it
    // have missed, so a single false covers them all.
    EXPECT_FALSE(store->Load("a", number) || store->Load("a", flag) || store->Load("a", text) ||
                 store->Load("a", vector) || store->Load("a", rotation));
}

namespace fs = std::filesystem;

// Reads in binary mode so the bytes come back without line-ending translation, which the
// comparisons with damaged saves need. A file that cannot be opened gives an empty string, the
// same as an empty file.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A content folder whose store keeps `file` in a save folder beside it, for one run.
struct SavingRun {
    explicit SavingRun(const fs::path& saves, const std::string& file = "save.json")
        : content(RegisterGameTypes, {InstallEngineSystems}) {
        // `file` is pasted into the JSON as it is, giving for example "file": "save.json". A name
        // with a quote or a backslash would need escaping first.
        content.Write("assets/Store.asset.json", R"({ "class": "SaveData", "file": ")" + file + R"(" })");
        content.Index();
        // The folder is chosen in the constructor, before a caller can reach `Store()`, so the
        // store never comes up against another folder.
        SaveFolder::Use(saves);
    }
    SaveData* Store() { return AssetDatabase::Get<SaveData>("Store"); }
    // Owns the run as well as the content folder. When a SavingRun goes out of scope its run ends,
    // and only the save folder is left for the next one.
    content_test::ContentFixture content;
};

// Gives each test its own save folder path and removes the folder afterwards. The folder is not
// created here: tests that need it beforehand make it, and otherwise the first write does.
struct SaveFolderFixture : ::testing::Test {
    SaveFolderFixture() {
        static int counter = 0;
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for tests within one process.
        saves = fs::temp_directory_path() / ("simmer-saves-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    }
    ~SaveFolderFixture() override {
        std::error_code error;
        // The overload with an error code reports failure without throwing, as a destructor must
        // not let an exception out. A folder that was never made is no error.
        fs::remove_all(saves, error);
    }
    fs::path saves;
};

using SaveDataFile = SaveFolderFixture;

TEST_F(SaveDataFile, EveryTableIsBackInTheNextRunInItsOrder) {
    {
        // The inner block ends the first run before the second begins, so what the second one
        // finds can have come only through the file.
        SavingRun first(saves);
        SaveData* store = first.Store();
        // "Pots" goes in before "Coins" on purpose: a file that sorted its keys would bring them
        // back the other way round.
        store->Save("Pots", 2);
        store->Save("Coins", -7);
        store->Save("Lit", true);
        // The quotes inside the text have to be escaped in the JSON and restored on reading.
        store->Save("Stop", "Kitchen \"Lola's\"");
        // The fractions here and in the rotation are sums of powers of two, so a float holds them
        // exactly and the comparisons after reading need no tolerance.
        store->Save("Where", Vec3(1.5f, -2, 0.25f));
        store->Save("Turn", Quaternion(0, 0, 0.5f, 0.75f));
        EXPECT_FALSE(fs::exists(saves / "save.json")) << "written once the frame is over";
        // The saves so far have only queued a write. This performs it without having to step a
        // frame.
        SaveFolder::WritePending();
        EXPECT_TRUE(fs::exists(saves / "save.json"));
    }
    SavingRun second(saves);
    SaveData* store = second.Store();
    EXPECT_TRUE(second.content.run.Logged("Progress read from '" + (saves / "save.json").string() + "'"));
    EXPECT_EQ(store->intKeyValuePairLists.keys, (std::vector<std::string>{"Pots", "Coins"}));
    EXPECT_EQ(store->intKeyValuePairLists.values, (std::vector<int>{2, -7}));
    bool lit = false;
    std::string stop;
    Vec3 where;
    Quaternion turn;
    EXPECT_TRUE(store->Load("Lit", lit) && lit);
    EXPECT_TRUE(store->Load("Stop", stop));
    EXPECT_EQ(stop, "Kitchen \"Lola's\"");
    EXPECT_TRUE(store->Load("Where", where));
    EXPECT_EQ(where, Vec3(1.5f, -2, 0.25f));
    EXPECT_TRUE(store->Load("Turn", turn));
    EXPECT_EQ(turn, Quaternion(0, 0, 0.5f, 0.75f));
}

TEST_F(SaveDataFile, AnUnreadableSaveIsSetAsideWithOneLineAndTheGameStartsFresh) {
    std::string good;
    {
        SavingRun first(saves);
        first.Store()->Save("Coins", 5);
        SaveFolder::WritePending();
        good = ReadAll(saves / "save.json");
    }
    std::string newer = good;
    // The searched text is 12 characters long, quotes included, and gives way to one of the same
    // length. If the file spaced it differently, `find` would return npos and `replace` would
    // throw.
    newer.replace(newer.find("\"version\": 1"), 12, "\"version\": 9");
    // `name` labels the case in a failure, `text` is what the file holds, and `why` is the part of
    // the error line in brackets. The cases go from text that is not JSON at all to a well-formed
    // save with one wrong entry, and each has to be told apart by its reason.
    const struct {
        const char* name;
        std::string text;
        const char* why;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "it is not whole JSON"},
        {"garbage", "\x89PNG\r\n\x1a\n\x01\xff", "it is not whole JSON"},
        {"another game's", R"({ "format": "recipes", "version": 1 })", "it is not a save of this game"},
        {"a newer version", newer, "a newer version of the game wrote it (format 9; this one reads up to 1)"},
        {"empty", "", "it is empty"},
        {"wrong value", R"({ "format": "simmer save", "version": 1, "integers": [["Coins", "five"]] })",
         "entry 0 of its table 'integers' is not a key and its value"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name);
        // The case before leaves both a fresh save and a file set aside. Starting from an empty
        // folder lets each case expect the number 1 in the name.
        fs::remove_all(saves);
        fs::create_directories(saves);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the run that reads the file starts.
        std::ofstream(saves / "save.json", std::ios::binary) << bad.text;
        SavingRun run(saves);
        SaveData* store = run.Store();
        const std::string file = (saves / "save.json").string();
        // Comparing the whole list shows that a bad save costs exactly one error line, with the
        // reason and the new name in it.
        EXPECT_EQ(run.content.run.ErrorLines(), std::vector<std::string>{"The save '" + file + "' cannot be read (" +
                                                                          bad.why +
                                                                          "); it is set aside as 'save.json.bad-1' "
                                                                          "and the game starts fresh"});
        // The full text was checked above, so here a pattern is enough; its star stands for the
        // path and the reason, which differ by case.
        run.content.run.ExpectError("The save '*");
        int coins = 0;
        EXPECT_FALSE(store->Load("Coins", coins));
        // The file is set aside byte for byte, so nothing of the player's old save is lost.
        EXPECT_EQ(ReadAll(saves / "save.json.bad-1"), bad.text);
        EXPECT_FALSE(fs::exists(saves / "save.json"));
        // The fresh progress is kept from now on, beside the one set aside.
        store->Save("Coins", 1);
        SaveFolder::WritePending();
        // An entry is written as a compact pair with no space after the comma.
        EXPECT_NE(ReadAll(saves / "save.json").find(R"(["Coins",1])"), std::string::npos);
        EXPECT_EQ(ReadAll(saves / "save.json.bad-1"), bad.text);
    }
}

TEST_F(SaveDataFile, AFileNameThatWouldLeaveTheFolderKeepsNothing) {
    // The store works one level down, so a file that did escape would land in `saves`, where the
    // check can see it and the fixture removes it.
    fs::create_directories(saves / "inner");
    SavingRun run(saves / "inner", "../escaped.json");
    run.content.run.ExpectError("Store: The save file '../escaped.json' is not a plain file name; the progress lasts "
                                "this run only");
    run.Store()->Save("Coins", 3);
    SaveFolder::WritePending();
    EXPECT_FALSE(fs::exists(saves / "escaped.json"));
    // The refused name is not replaced by another one: nothing at all is written.
    EXPECT_TRUE(fs::is_empty(saves / "inner"));
}

// A resource and its saver in a scene, their enable calls made after both exist.
struct Saved {
    Resource* resource = nullptr;
    ResourceSaver* saver = nullptr;
};
// The saver sits on an object of its own, named after the resource's object plus " Saver". The
// expected keys begin with the resource's object name, so the two names show which one the key is
// built from.
Saved AddSavedResource(Scene& s, const std::string& objectName, const std::string& id, int value, SaveData* store,
                       SceneObject* parent = nullptr) {
    Saved saved;
    saved.resource = s.CreateObject(objectName, parent)->AddComponent<Resource>();
    saved.resource->Value = value;
    saved.saver = s.CreateObject(objectName + " Saver", parent)->AddComponent<ResourceSaver>();
    // The fields are filled after AddComponent, so this has to run inside a scene builder, where
    // the enable calls wait until the whole scene is built.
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
    // The three parts are joined with no separator: "Coins", "simmer::Resource" and "bag".
    EXPECT_EQ(a.saver->Key(), "Coinssimmer::Resourcebag");
    EXPECT_EQ(b.saver->Key(), a.saver->Key());
    EXPECT_EQ(other.saver->Key(), "Coinssimmer::Resourcepurse");

    a.saver->Save();
    b.saver->Save();
    other.saver->Save();
    EXPECT_TRUE(run.Logged("Coins: 5"));
    EXPECT_TRUE(run.Logged("Coins: 7"));
    // The first saver stores 5, the second overwrites it with 7 under the shared key, and the
    // third adds 1 under its own.
    EXPECT_EQ(store->intKeyValuePairLists.values, (std::vector<int>{7, 1}));

    a.saver->Load();
    // The first resource held 5 and now takes 7, the value its namesake saved last. Unique
    // identifiers are what keep such resources apart.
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
    // Clearing the value first means that the 4 after the next load can have come only from the
    // store.
    coins.resource->Value = 0;
    SceneController::AfterSceneLoad().Raise();
    EXPECT_EQ(coins.resource->Value, 4);

    // Disabling has to end both subscriptions. A save would log "Coins: 8", and a load would
    // replace 8 with the 1 put into the store by hand below.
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
    // The builder runs on each load of the scene and points `coins` at the new instance. After the
    // scene is unloaded, `coins` must not be used until the scene has been built again.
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
            // All three conditions are needed. IsFading is also false between the fade-out and the
            // fade-in, while the scenes are swapped, and only the alpha tells that moment from a
            // finished switch.
            return SceneManager::GetActiveScene()->Name() == scene && !controller->IsFading() && fader->alpha == 0;
        });
    };

    ASSERT_TRUE(fadedIn("Pantry"));
    EXPECT_EQ(coins.resource->Value, 3);  // first visit: nothing stored
    coins.resource->Value = 10;

    controller->FadeAndLoadScene("Street");
    ASSERT_TRUE(fadedIn("Street"));
    // The saver ran before its scene was unloaded, while the resource still existed.
    EXPECT_TRUE(run.Logged("Coins: 10"));

    controller->FadeAndLoadScene("Pantry");
    ASSERT_TRUE(fadedIn("Pantry"));
    EXPECT_EQ(coins.resource->Value, 10);         // a fresh instance, with the stored value
    // Leaving "Street" raises the unload event again. A saver still subscribed from the first
    // visit would have logged a second line.
    EXPECT_EQ(run.CountLogged("Coins: 10"), 1u);  // the old saver left with its scene
    EXPECT_EQ(store->intKeyValuePairLists.keys, std::vector<std::string>{"Coinssimmer::Resourcejar"});
}

TEST(SoundSettingsSaver, KeepsTheVolumeAndTheMuteAlsoWhenTheRunStops) {
    TestRun run{InstallEngineSystems};
    auto* store = Assets::Create<SaveData>("Store");
    testing::LoadBuiltScene(run, "Persistent", [&](Scene& s) {
        s.CreateObject("Sound")->AddComponent<SoundSettingsSaver>()->saveData = store;
    });
    // The volume is kept as a whole percentage in the integer table: 0.3 becomes 30, and 30
    // becomes 0.3 again on loading.
    AudioMixer::SetVolume(0.3f);
    AudioMixer::SetMuted(true);
    // The run may end with no scene switch after the change: it is kept all the same.
    Application::OnStopping().Raise();
    int percent = 0;
    bool muted = false;
    EXPECT_TRUE(store->Load("SoundVolume", percent));
    EXPECT_EQ(percent, 30);
    EXPECT_TRUE(store->Load("SoundMuted", muted) && muted);

    // Both settings are moved away from what was stored, so the checks below cannot pass unless
    // the load event restores them.
    AudioMixer::SetVolume(1);
    AudioMixer::SetMuted(false);
    SceneController::AfterSceneLoad().Raise();
    EXPECT_FLOAT_EQ(AudioMixer::Volume(), 0.3f);
    EXPECT_TRUE(AudioMixer::Muted());
}

}  // namespace
}  // namespace simmer
