/*
 * Checks a registry that holds at most one component per class, and the ways an entry can leave
 * it: by unregistering, when its scene is unloaded, or when the run ends. The two small components
 * register at different moments, so that each way can be tested by itself. Where a second instance
 * appears while the first is registered, the first keeps its place.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/EngineSystems.h"
#include "engine/testing/TestRun.h"
#include "game/framework/SingletonManager.h"
#include "game/objectives/Kitchen.h"
#include "tests/game/SceneBuilding.h"

namespace simmer::singleton_test {

using testing::LoadBuiltScene;
using testing::TestRun;

// Registers on creation and never leaves by itself, like the input handler.
class StayingSingleton : public Component {
public:
    // Nothing here unregisters, so when its scene goes the entry depends on the registry's own
    // sweep.
    void OnCreate() override { SingletonManager::Register<StayingSingleton>(this); }
};

// Registers while enabled, like the ratings manager.
class EnabledSingleton : public Component {
public:
    void OnEnable() override { SingletonManager::Register<EnabledSingleton>(this); }
    // UnRegister takes no instance: the class alone names the entry to remove.
    void OnDisable() override { SingletonManager::UnRegister<EnabledSingleton>(); }
};

// Unloading is asynchronous and one frame completes it. The check guarantees that to the callers,
// which look at the registry straight afterwards.
void UnloadNow(TestRun& run, Scene& scene) {
    auto op = SceneManager::UnloadSceneAsync(scene);
    run.Step();
    ASSERT_TRUE(op.IsDone());
}

TEST(SingletonManager, KitchenOfTheNextSceneReplacesTheFirst) {
    TestRun run{InstallEngineSystems};
    run.NewScene("Persistent");
    Scene& first = LoadBuiltScene(run, "StepOne", [](Scene& s) { s.CreateObject("Kitchen")->AddComponent<Kitchen>(); });
    Kitchen* firstKitchen = SingletonManager::GetInstance<Kitchen>();
    ASSERT_NE(firstKitchen, nullptr);
    EXPECT_TRUE(run.Logged("Singleton Registered: simmer::Kitchen"));

    UnloadNow(run, first);
    // The place has to be empty before the next scene is built, or its kitchen would be refused as
    // a duplicate.
    EXPECT_EQ(SingletonManager::GetInstance<Kitchen>(), nullptr);
    Scene& second =
        LoadBuiltScene(run, "StepTwo", [](Scene& s) { s.CreateObject("Kitchen")->AddComponent<Kitchen>(); });
    Kitchen* secondKitchen = SingletonManager::GetInstance<Kitchen>();
    ASSERT_NE(secondKitchen, nullptr);
    // The owner's scene is compared and not the two kitchen pointers, because a new object may be
    // given the address of a destroyed one.
    EXPECT_EQ(&secondKitchen->Owner().GetScene(), &second);
}

TEST(SingletonManager, SweepRemovesOnlyTheUnloadedScenesEntries) {
    TestRun run{InstallEngineSystems};
    LoadBuiltScene(run, "Persistent", [](Scene& s) { s.CreateObject("Ratings")->AddComponent<EnabledSingleton>(); });
    Scene& content =
        LoadBuiltScene(run, "Content", [](Scene& s) { s.CreateObject("Input")->AddComponent<StayingSingleton>(); });
    ASSERT_NE(SingletonManager::GetInstance<StayingSingleton>(), nullptr);

    // Marks the current end of the log, so the lines from building the scenes stay out of the
    // comparison.
    std::size_t before = run.LineCount();
    UnloadNow(run, content);
    auto lines = run.LinesSince(before);
    // The sweep follows the unload message and names only the class from the unloaded scene.
    std::vector<std::string> expected{"Scene unloaded: Content", "Removed:StayingSingleton"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(SingletonManager::GetInstance<StayingSingleton>(), nullptr);
    EXPECT_NE(SingletonManager::GetInstance<EnabledSingleton>(), nullptr);

    // The next content scene can register its own instance.
    LoadBuiltScene(run, "Content2", [](Scene& s) { s.CreateObject("Input")->AddComponent<StayingSingleton>(); });
    EXPECT_NE(SingletonManager::GetInstance<StayingSingleton>(), nullptr);
}

TEST(SingletonManager, SecondRegistrationIsRefusedAndTheFirstStays) {
    TestRun run{InstallEngineSystems};
    Scene& scene = run.NewScene();
    auto* first = scene.CreateObject("A")->AddComponent<StayingSingleton>();
    // The exception thrown inside OnCreate does not reach AddComponent's caller: it becomes an
    // error line with the object, the class and the call it came from.
    run.ExpectError(
        "B (simmer::singleton_test::StayingSingleton) OnCreate: The class "
        "simmer::singleton_test::StayingSingleton has a registered instance already");
    scene.CreateObject("B")->AddComponent<StayingSingleton>();
    EXPECT_EQ(SingletonManager::GetInstance<StayingSingleton>(), first);
    // The line is logged before the duplicate is noticed, so the refused attempt is counted too.
    EXPECT_EQ(run.CountLogged("Singleton Registered: simmer::singleton_test::StayingSingleton"), 2u);

    auto* other = scene.CreateObject("C")->AddComponent<Kitchen>();
    // The kitchen registered itself when it was added, so even the same instance cannot register
    // twice. Called directly, Register throws to its caller and leaves the entry as it was.
    EXPECT_THROW(SingletonManager::Register<Kitchen>(other), DuplicateKeyError);
    EXPECT_EQ(SingletonManager::GetInstance<Kitchen>(), other);
}

TEST(SingletonManager, DisableAndEnableLeaveAndRejoin) {
    TestRun run{InstallEngineSystems};
    Scene& scene = run.NewScene();
    auto* ratings = scene.CreateObject("Ratings")->AddComponent<EnabledSingleton>();
    // In a scene made by NewScene the enable call comes within AddComponent, so the entry can be
    // found without stepping a frame.
    EXPECT_EQ(SingletonManager::GetInstance<EnabledSingleton>(), ratings);
    ratings->SetEnabled(false);
    EXPECT_EQ(SingletonManager::GetInstance<EnabledSingleton>(), nullptr);
    ratings->SetEnabled(true);
    EXPECT_EQ(SingletonManager::GetInstance<EnabledSingleton>(), ratings);

    std::size_t before = run.LineCount();
    SingletonManager::UnRegister<Kitchen>();  // nothing registered: silent
    EXPECT_EQ(run.LineCount(), before);
    EXPECT_EQ(SingletonManager::GetInstance<Kitchen>(), nullptr);
}

TEST(SingletonManager, EachRunStartsWithAnEmptyTable) {
    {
        TestRun run{InstallEngineSystems};
        run.NewScene().CreateObject("Input")->AddComponent<StayingSingleton>();
        // Makes sure there is an entry to lose; otherwise the check in the next run would prove
        // nothing.
        ASSERT_NE(SingletonManager::GetInstance<StayingSingleton>(), nullptr);
    }
    // The first run has ended with its block. The registry is reached through static calls, so an
    // entry left behind would still be found here, pointing to a component of the ended run.
    TestRun next{InstallEngineSystems};
    EXPECT_EQ(SingletonManager::GetInstance<StayingSingleton>(), nullptr);
}

}  // namespace simmer::singleton_test
