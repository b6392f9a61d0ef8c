/*
 * Tests a pool that makes its copies up front and hands them out in turn. CreatePool fills a
 * holder or a given parent with inactive copies of a template. ReuseObject then takes the copy
 * handed out longest ago, places it, activates it and notifies its PoolObject, whether or not it
 * is still in use. Destroy on a pooled copy merely deactivates it, so the number of copies stays
 * as created. The Pools fixture supplies the scene, manager and template, and CountingPoolObject
 * records the calls a copy receives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"
#include "engine/platform/EngineSystems.h"
#include "engine/testing/TestRun.h"
#include "engine/ui/UiRect.h"
#include "game/framework/PoolManager.h"
#include "game/framework/PoolObject.h"
#include "game/framework/SingletonManager.h"

namespace simmer {
namespace {

using testing::TestRun;

// A pooled thing that counts how often it was handed out again.
class CountingPoolObject : public PoolObject {
public:
    int reuses = 0;
    // Lets a test see whether taking a copy that is still in use switches it off on the way.
    int disables = 0;
    void OnObjectReuse() override { ++reuses; }
    void OnDisable() override { ++disables; }
};

// A scene with a pool manager away from the origin and a template of a
// pooled thing with its own local placement.
struct Pools {
    TestRun run{InstallEngineSystems};
    Scene* scene = nullptr;
    PoolManager* manager = nullptr;
    Template* bubble = nullptr;

    Pools() {
        scene = &run.NewScene();
        SceneObject* owner = scene->CreateObject("Pools");
        // Away from the origin, so that a holder placed relative to its owner would not end up at
        // (0, 0).
        owner->transform.SetPosition({100, 50});
        manager = owner->AddComponent<PoolManager>();
        bubble = Template::FromBuilder("Bubble", [](SceneObject& root) {
            // A distinct local offset, to show that new copies keep the template's placement.
            root.transform.SetLocalPosition({5, 6});
            root.AddComponent<CountingPoolObject>();
        });
    }

    // Finds the holder by the template's name plus " Pool". It exists after CreatePool was called
    // for the bubble without a parent.
    SceneObject* Holder() const { return manager->Owner().Find("Bubble Pool"); }
    // Lists the children in order. The reuse tests rely on this order being the one in which the
    // pool hands its copies out.
    std::vector<SceneObject*> Copies(const SceneObject& parent) const {
        std::vector<SceneObject*> copies;
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) copies.push_back(parent.GetChild(i));
        return copies;
    }
};

TEST(PoolManager, IsRegisteredWhileEnabled) {
    Pools pools;
    EXPECT_EQ(SingletonManager::GetInstance<PoolManager>(), pools.manager);
    // Disabling has to clear the registration, so lookups give null instead of a disabled manager.
    pools.manager->SetEnabled(false);
    EXPECT_EQ(SingletonManager::GetInstance<PoolManager>(), nullptr);
    pools.manager->SetEnabled(true);
    EXPECT_EQ(SingletonManager::GetInstance<PoolManager>(), pools.manager);
}

TEST(PoolManager, CreatePoolMakesInactiveCopiesUnderAHolderOrTheGivenParent) {
    Pools pools;
    pools.manager->CreatePool(pools.bubble, 3, nullptr);
    SceneObject* holder = pools.Holder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Parent(), &pools.manager->Owner());
    EXPECT_EQ(holder->transform.Position(), Vec2(0, 0));  // made at the origin, kept there
    std::vector<SceneObject*> copies = pools.Copies(*holder);
    ASSERT_EQ(copies.size(), 3u);
    for (SceneObject* copy : copies) {
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->transform.LocalPosition(), Vec2(5, 6));  // the template's own placement
        EXPECT_NE(copy->GetComponent<CountingPoolObject>(), nullptr);
    }

    // A second call, with another size and parent, changes nothing.
    SceneObject* shelf = pools.scene->CreateObject("Shelf");
    // The pool is known by its template, so this call finds the existing one: the holder keeps 3
    // copies and the shelf gets none.
    pools.manager->CreatePool(pools.bubble, 5, shelf);
    EXPECT_EQ(pools.manager->Owner().ChildCount(), 1u);
    EXPECT_EQ(holder->ChildCount(), 3u);
    EXPECT_EQ(shelf->ChildCount(), 0u);

    // With a parent given, no holder is made.
    Template* drop = Template::FromBuilder("Drop", [](SceneObject&) {});
    pools.manager->CreatePool(drop, 2, shelf);
    EXPECT_EQ(pools.manager->Owner().ChildCount(), 1u);
    ASSERT_EQ(shelf->ChildCount(), 2u);
    EXPECT_FALSE(shelf->GetChild(0)->ActiveSelf());
    EXPECT_FALSE(shelf->GetChild(1)->ActiveSelf());
}

TEST(PoolManager, ReuseHandsOutTheCopyHandedOutLongestAgoEvenIfStillInUse) {
    Pools pools;
    pools.manager->CreatePool(pools.bubble, 3, nullptr);
    std::vector<SceneObject*> copies = pools.Copies(*pools.Holder());
    ASSERT_EQ(copies.size(), 3u);

    for (int i = 0; i < 3; ++i) {
        // For i = 2 this places the third copy at (20, 20) with a rotation of 30. The 7 is
        // dropped, since positions have two components.
        pools.manager->ReuseObject(pools.bubble, Vec3(10.0f * i, 20, 7), 15.0f * i);
        SceneObject* copy = copies[i];
        EXPECT_TRUE(copy->ActiveSelf()) << i;
        EXPECT_EQ(copy->transform.Position(), Vec2(10.0f * i, 20)) << i;
        EXPECT_FLOAT_EQ(copy->transform.Rotation(), 15.0f * i) << i;
        EXPECT_EQ(copy->GetComponent<CountingPoolObject>()->reuses, 1) << i;
    }

    // All three in use: the fourth takes the first again, without switching it off.
    auto* first = copies[0]->GetComponent<CountingPoolObject>();
    // Taken as a starting value rather than assumed to be zero, since setting up the pool may
    // already have disabled the copy.
    const int disablesBefore = first->disables;
    pools.manager->ReuseObject(pools.bubble, Vec3(-30, -40, 0), 90);
    EXPECT_TRUE(copies[0]->ActiveSelf());
    EXPECT_EQ(copies[0]->transform.Position(), Vec2(-30, -40));
    EXPECT_FLOAT_EQ(copies[0]->transform.Rotation(), 90);
    // One call from the first round and one from this one, while the copy next in turn stays at 1.
    EXPECT_EQ(first->reuses, 2);
    EXPECT_EQ(first->disables, disablesBefore);
    EXPECT_EQ(copies[1]->GetComponent<CountingPoolObject>()->reuses, 1);
    EXPECT_EQ(pools.Copies(*pools.Holder()).size(), 3u);  // never more copies
}

TEST(PoolObject, DestroyOnlySwitchesTheCopyOffForTheNextReuse) {
    Pools pools;
    pools.manager->CreatePool(pools.bubble, 1, nullptr);
    SceneObject* copy = pools.Copies(*pools.Holder()).at(0);
    pools.manager->ReuseObject(pools.bubble, Vec3(1, 2, 0), 0);
    ASSERT_TRUE(copy->ActiveSelf());

    // Bound from authored data, as an animation frame would call it.
    const TypeInfo* type = &TypeOf<PoolObject>();
    // Looked up by its registered name, as content would do, so the test also fails if Destroy is
    // no longer exposed to authored data.
    const MethodInfo* destroy = type->FindMethod("Destroy");
    ASSERT_NE(destroy, nullptr);
    // The lookup by base class finds the CountingPoolObject on the copy.
    PoolObject* poolObject = copy->GetComponent<PoolObject>();
    destroy->call(type->selfOf(poolObject), nullptr);
    EXPECT_FALSE(copy->ActiveSelf());
    // A real destruction could be carried out during a frame, so one is run before checking that
    // the copy is still a child of the holder.
    pools.run.Step();
    EXPECT_EQ(pools.Copies(*pools.Holder()), std::vector<SceneObject*>{copy});  // still there

    pools.manager->ReuseObject(pools.bubble, Vec3(3, 4, 0), 0);
    EXPECT_TRUE(copy->ActiveSelf());
    // With a pool of one, the same copy serves both calls and is notified each time.
    EXPECT_EQ(copy->GetComponent<CountingPoolObject>()->reuses, 2);
}

TEST(PoolManager, UiCopiesArePlacedByAnchoredPositionAndKeepTheirRotation) {
    Pools pools;
    Template* button = Template::FromBuilder("Prompt", [](SceneObject& root) {
        // Differs from the 75 passed to ReuseObject below, so the test can tell a kept rotation
        // from an applied one.
        root.transform.SetLocalRotation(30);
        root.AddComponent<UiRect>()->offset = {1, 1};
    });
    pools.manager->CreatePool(button, 1, nullptr);
    SceneObject* copy = pools.Copies(*pools.manager->Owner().Find("Prompt Pool")).at(0);
    // Taken before the reuse. The offset then goes from (1, 1) to (120, -40), a move of (119,
    // -41), and the transform must move by the same amount.
    Vec2 position = copy->transform.Position();

    pools.manager->ReuseObject(button, Vec3(120, -40, 5), 75);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetComponent<UiRect>()->offset, Vec2(120, -40));
    EXPECT_FLOAT_EQ(copy->transform.Rotation(), 30);
    // The transform follows the rectangle: its origin moved by as much as the anchored position.
    EXPECT_EQ(copy->transform.Position(), position + Vec2(119, -41));
}

TEST(PoolManager, ReuseWithoutAPoolOrFromAnEmptyPoolDoesNothing) {
    Pools pools;
    pools.manager->ReuseObject(pools.bubble, Vec3(1, 1, 1), 0);  // no pool: silently ignored
    EXPECT_EQ(pools.manager->Owner().ChildCount(), 0u);

    // Zero and a negative size behave alike: the holder is made but stays empty.
    for (int size : {0, -2}) {
        SCOPED_TRACE(size);
        // Negating the size gives the names "Empty0" and "Empty2", so each round uses its own
        // template name.
        Template* empty = Template::FromBuilder("Empty" + std::to_string(-size), [](SceneObject&) {});
        pools.manager->CreatePool(empty, size, nullptr);
        SceneObject* holder = pools.manager->Owner().Find(empty->Name() + " Pool");
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->ChildCount(), 0u);
        const std::string error = "Pools: The pool of " + empty->Name() + " has no objects to reuse";
        // Announced before the call, because an unexpected error fails the run. The text starts
        // with "Pools", the name of the manager's object.
        pools.run.ExpectError(error);
        pools.manager->ReuseObject(empty, Vec3(1, 1, 1), 0);
        EXPECT_TRUE(pools.run.Logged(error));
        // An empty pool does not grow on demand.
        EXPECT_EQ(holder->ChildCount(), 0u);
    }
}

}  // namespace
}  // namespace simmer
