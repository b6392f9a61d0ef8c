/*
 * Checks trigger calls, queries, collider bounds and simulated bodies in a small World. World::Add
 * gives an object a collider and a TriggerProbe, and the probes write their enters and exits into
 * the one list World::calls. The trigger tests move transforms by hand, let Steps run the physics
 * or update the contacts directly, and then compare that list, clearing it before the part that
 * matters. The query tests ask Physics2D right after the objects are placed, with no step in
 * between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/testing/PhysicsSteps.h"
#include "engine/testing/TestRun.h"

namespace simmer {
namespace {

// Writes every trigger call it gets as "Enter Other" and so on.
class TriggerProbe : public Component {
public:
    // Must point at a list before the first enter or exit, since Note writes through it.
    std::vector<std::string>* calls = nullptr;
    void OnTriggerEnter(Collider2D& other) override { Note("Enter", other); }
    void OnTriggerStay(Collider2D& other) override { stays++; }
    void OnTriggerExit(Collider2D& other) override { Note("Exit", other); }
    int stays = 0;

private:
    // The listener's own object comes first: "Area Enter Item" is the call that Area received.
    void Note(const char* what, Collider2D& other) {
        calls->push_back(Owner().Name() + " " + what + " " + other.Owner().Name());
    }
};

struct World {
    std::vector<std::string> calls;  // outlives the run: teardown ends contacts too
    testing::TestRun run{testing::PhysicsSteps};
    Scene& scene = run.NewScene();

    // A box is 100 by 100 around its position, so two of them overlap while their centres are less
    // than 100 apart on both axes. A circle gets radius 50. Any other shape is left for the caller
    // to set up.
    template <class C = BoxCollider2D>
    C* Add(const std::string& name, Vec2 position, bool trigger = false, int layer = 0) {
        SceneObject* o = scene.CreateObject(name);
        o->transform.SetPosition(position);
        o->layer = layer;
        auto* c = o->AddComponent<C>();
        c->isTrigger = trigger;
        // The choice has to be made at compile time: a plain if would compile both branches for
        // each C, and C need not have both members.
        if constexpr (std::is_same_v<C, BoxCollider2D>)
            c->size = {100, 100};
        else if constexpr (std::is_same_v<C, CircleCollider2D>)
            c->radius = 50;
        o->AddComponent<TriggerProbe>()->calls = &calls;
        return c;
    }
    // One physics step happens per frame at 50 steps a second and 60 frames.
    void Steps(int n) { run.Step(n + n / 5 + 1); }
};

TEST(PhysicsTriggers, EnterStayExitReachBothSidesAsObjectsAreMovedByHand) {
    World w;
    w.Add("Area", {0, 0}, true);
    auto* item = w.Add("Item", {500, 0});
    // Steps(2) runs 2 + 0 + 1 = 3 frames, which is 2.5 physics steps of time; the division adds a
    // frame for every five steps asked for.
    w.Steps(2);
    EXPECT_TRUE(w.calls.empty());

    item->GetTransform().SetPosition({60, 0});
    w.Steps(3);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"Area Enter Item", "Item Enter Area"}));
    EXPECT_GT(item->GetComponent<TriggerProbe>()->stays, 0);

    w.calls.clear();
    item->GetTransform().SetPosition({500, 0});
    w.Steps(2);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"Area Exit Item", "Item Exit Area"}));
}

TEST(PhysicsTriggers, UpdatingOneCollidersContactsMakesItsCallsAtOnceAndTheStepGoesOnFromThere) {
    World w;
    w.Add("Area", {0, 0}, true);
    w.Add("Shelf", {1000, 0}, true);
    auto* item = w.Add("Item", {500, 0});
    auto* crate = w.Add("Crate", {1500, 0});
    w.Steps(2);
    ASSERT_TRUE(w.calls.empty());

    // Both move; only the item is brought up to date.
    item->GetTransform().SetPosition({60, 0});
    crate->GetTransform().SetPosition({1040, 0});
    // Makes the item's calls without a step. The crate already overlaps the shelf by 60 but hears
    // nothing until physics steps.
    Physics2D::UpdateContacts(*item);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"Area Enter Item", "Item Enter Area"}));
    w.calls.clear();
    Physics2D::UpdateContacts(*item);  // nothing has changed since
    EXPECT_TRUE(w.calls.empty());
    w.Steps(2);  // the item's contact goes on; the crate's begins now
    EXPECT_EQ(w.calls, (std::vector<std::string>{"Shelf Enter Crate", "Crate Enter Shelf"}));
    EXPECT_GT(item->GetComponent<TriggerProbe>()->stays, 0);

    // Out of the area and straight into the shelf.
    w.calls.clear();
    item->GetTransform().SetPosition({960, 0});
    Physics2D::UpdateContacts(*item);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"Area Exit Item", "Item Exit Area", "Shelf Enter Item",
                                                 "Item Enter Shelf"}));
    w.calls.clear();
    // The steps take over the contact that was updated by hand and do not report its enter again.
    w.Steps(2);
    EXPECT_TRUE(w.calls.empty());

    // Moved onto the solid crate as well: two solid colliders make no trigger calls here either.
    auto* box = w.Add("Box", {1600, 0});
    w.Steps(2);
    w.calls.clear();
    // At 1080 the box overlaps the shelf and the crate, while the item ends at 1010, short of the
    // box's left side at 1030.
    box->GetTransform().SetPosition({1080, 0});
    Physics2D::UpdateContacts(*box);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"Shelf Enter Box", "Box Enter Shelf"}));
}

TEST(PhysicsTriggers, SwitchingAColliderOffEndsItsContactsAtOnce) {
    World w;
    w.Add("Area", {0, 0}, true);
    auto* item = w.Add("Item", {10, 0});
    w.Steps(2);
    w.calls.clear();
    // No step runs between this and the check: both exits arrive inside the call.
    item->SetEnabled(false);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"Area Exit Item", "Item Exit Area"}));

    w.calls.clear();
    item->SetEnabled(true);
    w.Steps(2);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"Area Enter Item", "Item Enter Area"}));

    // A deactivated object hears nothing; the other side still hears the exit.
    w.calls.clear();
    item->Owner().SetActive(false);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"Area Exit Item"}));
}

TEST(PhysicsTriggers, AnUnloadedSceneHearsNoExitsButWhatTouchedItFromAnotherSceneDoes) {
    World w;
    w.Add("Area", {0, 0}, true);
    Scene& counter = w.run.NewScene("Counter");
    SceneObject* pot = counter.CreateObject("Pot");
    pot->AddComponent<BoxCollider2D>()->size = {100, 100};
    pot->AddComponent<TriggerProbe>()->calls = &w.calls;
    SceneObject* spoon = counter.CreateObject("Spoon");
    spoon->transform.SetPosition({20, 0});
    spoon->AddComponent<BoxCollider2D>()->size = {40, 40};
    spoon->AddComponent<TriggerProbe>()->calls = &w.calls;
    spoon->GetComponent<BoxCollider2D>()->isTrigger = true;
    w.Steps(2);
    // Area and Spoon are triggers and Pot is solid, so each of the three pairs has a trigger in
    // it: 3 pairs times 2 sides is 6.
    ASSERT_EQ(w.calls.size(), 6u);  // each pair entered, both ways

    w.calls.clear();
    SceneManager::UnloadSceneAsync(counter);
    w.Steps(1);
    // Sorted so that the test does not depend on the order of the exits. Pot and Spoon also stop
    // touching each other, but both are in the unloaded scene and hear nothing.
    std::sort(w.calls.begin(), w.calls.end());
    EXPECT_EQ(w.calls, (std::vector<std::string>{"Area Exit Pot", "Area Exit Spoon"}));
}

TEST(PhysicsTriggers, SolidPairsAndShapesWithoutTriggersMakeNoTriggerCalls) {
    World w;
    w.Add("A", {0, 0});
    w.Add<CircleCollider2D>("B", {40, 0});
    w.Steps(3);
    EXPECT_TRUE(w.calls.empty());
}

TEST(PhysicsTriggers, CirclesAndPolygonsTouchTriggers) {
    World w;
    w.Add<CircleCollider2D>("Ball", {0, 0}, true);
    auto* poly = w.Add<PolygonCollider2D>("Wedge", {70, 0});
    // The left edge passes about 49.2 from the ball's centre, near (44, -22), just within its
    // radius of 50.
    poly->points = {{-30, -30}, {30, -30}, {0, 30}};
    w.Steps(2);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"Ball Enter Wedge", "Wedge Enter Ball"}));
}

TEST(PhysicsQueries, CastRayHonoursLengthAndLayerMask) {
    World w;
    w.Add("Near", {300, 0}, false, 3);
    w.Add("Far", {600, 0}, true, 6);
    struct Case {
        float distance;
        int mask;
        const char* expected;
    };
    // Near begins at x = 250, so a ray of 100 ends short of it and one of 400 hits. Far is a
    // trigger and is hit too once the mask leaves Near out; with both layers in the mask the
    // closer one wins.
    for (const Case& c : {Case{100, LayerMask::kEverything, ""}, Case{400, LayerMask::kEverything, "Near"},
                          Case{1000, LayerMask::Of(6), "Far"}, Case{1000, LayerMask::Of(3) | LayerMask::Of(6), "Near"},
                          Case{1000, LayerMask::Of(4), ""}}) {
        RayHit hit = Physics2D::CastRay({0, 0}, {1, 0}, c.distance, c.mask);
        EXPECT_EQ(hit ? hit.collider->Owner().Name() : "", c.expected) << c.distance << " " << c.mask;
    }
    // The direction has length 2, yet the distance is 250 and not 125: it is measured in world
    // units. The normal points back towards the start.
    RayHit hit = Physics2D::CastRay({0, 0}, {2, 0}, 1000);
    EXPECT_NEAR(hit.distance, 250, 1);
    EXPECT_NEAR(hit.point.x, 250, 1);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3);
}

TEST(PhysicsQueries, OverlapColliderFiltersByLayerAndTriggers) {
    World w;
    auto* probe = w.Add("Probe", {0, 0});
    w.Add("Pot", {80, 0}, true, 6);
    w.Add("Board", {-80, 0}, false, 6);
    w.Add("Counter", {0, 80}, false, 0);
    w.Add("Away", {400, 0}, false, 6);
    auto names = [](const std::vector<Collider2D*>& found) {
        std::vector<std::string> out;
        for (auto* c : found) out.push_back(c->Owner().Name());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(Physics2D::FindOverlaps(*probe, LayerMask::Of(6))), (std::vector<std::string>{"Board", "Pot"}));
    EXPECT_EQ(names(Physics2D::FindOverlaps(*probe, LayerMask::Of(6), false)), (std::vector<std::string>{"Board"}));
    // All layers and triggers count by default, yet the probe does not find itself.
    EXPECT_EQ(names(Physics2D::FindOverlaps(*probe)), (std::vector<std::string>{"Board", "Counter", "Pot"}));
    // Moved this frame, before any physics step: queries see the new place.
    probe->GetTransform().SetPosition({400, 0});
    EXPECT_EQ(names(Physics2D::FindOverlaps(*probe)), (std::vector<std::string>{"Away"}));
    probe->SetEnabled(false);
    EXPECT_TRUE(Physics2D::FindOverlaps(*probe).empty());
}

TEST(PhysicsShapes, BoundsFollowScaleAndOffset) {
    World w;
    SceneObject* world = w.scene.CreateObject("Crate");
    world->transform.SetPosition({10, 20});
    world->transform.SetLocalScale({2, 2});
    auto* crate = world->AddComponent<BoxCollider2D>();
    crate->size = {10, 4};
    crate->offset = {5, 0};
    // Offset and size are both scaled: the centre is (10 + 2 * 5, 20) = (20, 20) and the size 20
    // by 8, so the corner is (10, 16).
    EXPECT_EQ(crate->Bounds(), (Rect{10, 16, 20, 8}));
}

// A press reaching them through the frame: tests/engine/platform/EngineSystemsTest.cpp.
TEST(PhysicsQueries, ThePointerTargetIsTheTopmostColliderUnderThePoint) {
    World w;
    w.Add("Below", {100, 100});
    w.Add("Above", {120, 100});
    w.Add("Elsewhere", {800, 800});
    // x = 110 lies in both boxes, 50 to 150 and 70 to 170, and the one added later wins. x = 60 is
    // only in Below.
    EXPECT_EQ(Physics2D::PointerTarget({110, 100}, {110, 100})->Name(), "Above");
    EXPECT_EQ(Physics2D::PointerTarget({60, 100}, {60, 100})->Name(), "Below");
    EXPECT_EQ(Physics2D::PointerTarget({400, 400}, {400, 400}), nullptr);
}

TEST(PhysicsBodies, GravityMovesSimulatedBodiesOnlyAndTheirTriggersFollow) {
    World w;
    auto* falling = w.Add("Falling", {0, 0});
    falling->Owner().AddComponent<Body2D>();
    auto* held = w.Add("Held", {300, 0});
    held->Owner().AddComponent<Body2D>()->gravityScale = 0;
    w.Add("Floor", {0, -1000}, true);
    w.run.RunFor(1);
    EXPECT_LT(falling->GetTransform().Position().y, -300);
    EXPECT_EQ(held->GetTransform().Position(), (Vec2{300, 0}));
    // Floor's top is at -950, so contact begins when the falling centre gets to about -900.
    EXPECT_TRUE(w.run.RunUntil([&] { return !w.calls.empty(); }, 2));
    EXPECT_EQ(w.calls[0], "Falling Enter Floor");
}

TEST(PhysicsBodies, ASolidColliderWithoutASimulatedBodyStaysWhereItsObjectIsWhateverPassesThroughIt) {
    World w;
    auto* lid = w.Add("Lid", {0, 0});
    w.Add("Pot", {0, 0}, true)->size = {200, 200};
    auto* spoon = w.Add("Spoon", {0, -400});
    w.Steps(2);
    // Drops the enter calls of Lid and Pot, which have touched from the start.
    w.calls.clear();
    // Up through the resting box, then across it, a frame at a time as a drag goes.
    for (float y = -400; y <= 400; y += 20) {
        spoon->GetTransform().SetPosition({0, y});
        w.run.Step();
    }
    for (float x = -400; x <= 400; x += 20) {
        spoon->GetTransform().SetPosition({x, 10});
        w.run.Step();
    }
    spoon->GetTransform().SetPosition({0, -800});
    w.Steps(2);
    EXPECT_EQ(lid->GetTransform().Position(), (Vec2{0, 0}));
    // Each corner point lies 5 inside the lid, so a shift of more than 5 along an axis would leave
    // one of them uncovered.
    for (Vec2 inside : {Vec2{0, 0}, Vec2{-45, -45}, Vec2{45, 45}, Vec2{-45, 45}, Vec2{45, -45}}) {
        const auto found = Physics2D::OverlapPointAll(inside);
        EXPECT_TRUE(std::find(found.begin(), found.end(), lid) != found.end()) << inside.x << " " << inside.y;
    }
    EXPECT_EQ(Physics2D::OverlapPointAll({60, 0}).size(), 1u) << "only the pot beside it";
    const RayHit hit = Physics2D::CastRay({0, 100}, {0, -1}, 200);
    ASSERT_TRUE(hit);
    // The lid's top is at y = 50, so the ray from y = 100 meets it after 50.
    EXPECT_EQ(hit.collider, lid);
    EXPECT_NEAR(hit.distance, 50, 0.5f);
    // The lid never left the pot: no exit, only the spoon's two passes.
    const std::vector<std::string> pass{"Pot Enter Spoon", "Spoon Enter Pot", "Pot Exit Spoon", "Spoon Exit Pot"};
    std::vector<std::string> twice = pass;
    twice.insert(twice.end(), pass.begin(), pass.end());
    EXPECT_EQ(w.calls, twice);
}

TEST(PhysicsBodies, AFallingBodyComesToRestOnASolidColliderThatIsNotSimulated) {
    World w;
    auto* box = w.Add("Box", {0, 0});
    box->Owner().AddComponent<Body2D>();
    auto* shelf = w.Add("Shelf", {0, -400});
    shelf->size = {400, 100};
    w.run.RunFor(3);
    EXPECT_EQ(shelf->GetTransform().Position(), (Vec2{0, -400}));
    // The shelf's top is at -400 + 50 = -350, and the box's centre rests 50 above that.
    EXPECT_NEAR(box->GetTransform().Position().y, -300, 2) << "on top of the shelf";
    // Tells a box at rest from one that is just passing -300.
    EXPECT_NEAR(box->GetComponent<Body2D>()->velocity.y, 0, 1);
}

}  // namespace
}  // namespace simmer
