/*
 * Checks that a Ref follows its target without owning it and reads empty once the target is gone,
 * whether through Destroy, a scene unload or plain deletion. Inside scenes the target goes during
 * a later step, so those tests step the run before looking.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestRun.h"
#include "tests/engine/Probe.h"

namespace simmer::test {
namespace {

// Derives from Object directly, so it can be a Ref target without a scene or an owner object.
struct Recipe : Object {
    int servings = 2;
};

TEST(Ref, ReadsEmptyOnceItsTargetIsDestroyed) {
    testing::TestRun run;
    Scene& scene = run.NewScene();
    Probe* pot = AddProbe(scene, "Pot");
    Probe* lid = AddProbe(scene, "Lid", &pot->Owner());
    Ref<SceneObject> potObject = &pot->Owner();
    Ref<Probe> potProbe = pot;
    // A Ref to a derived class converts to a Ref to its base and still follows the same target.
    Ref<Component> lidComponent = Ref<Probe>(lid);

    EXPECT_EQ(potObject.Get(), &pot->Owner());
    EXPECT_EQ(potProbe->Label(), "Pot");
    EXPECT_EQ(lidComponent.Get(), lid);

    // Destroying Pot takes its child Lid along, so all three Refs must read empty.
    Destroy(&pot->Owner());
    run.Step();
    EXPECT_FALSE(potObject);
    EXPECT_EQ(potProbe.Get(), nullptr);
    EXPECT_EQ(lidComponent.Get(), nullptr);
}

TEST(Ref, ReadsEmptyAfterItsSceneIsUnloaded) {
    testing::TestRun run;
    SceneManager::RegisterScene("Pantry", [](Scene& s) { AddProbe(s, "Shelf"); });
    Scene& pantry = run.engine().LoadSceneNow("Pantry");
    Ref<Probe> shelf = pantry.Find("Shelf")->GetComponent<Probe>();
    ASSERT_TRUE(shelf);
    SceneManager::UnloadSceneAsync(pantry);
    run.Step();
    EXPECT_FALSE(shelf);
}

TEST(Ref, ComparesByTargetAndResets) {
    testing::TestRun run;
    Scene& scene = run.NewScene();
    Probe* a = AddProbe(scene, "A");
    Probe* b = AddProbe(scene, "B");
    Ref<Probe> first = a;
    Ref<Probe> again = a;
    Ref<Probe> other = b;
    EXPECT_TRUE(first == again);
    EXPECT_FALSE(first == other);
    EXPECT_TRUE(first == a);
    first.Reset();
    EXPECT_FALSE(first);
    EXPECT_TRUE(again);  // resetting one Ref leaves the others
    EXPECT_FALSE(Ref<Probe>(nullptr));
}

TEST(Ref, WorksForObjectsOutsideScenes) {
    auto recipe = std::make_unique<Recipe>();
    Ref<Recipe> ref = recipe.get();
    EXPECT_EQ(ref->servings, 2);
    // No frame is involved here: the Ref is empty as soon as the unique_ptr deletes the object.
    recipe.reset();
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace simmer::test
