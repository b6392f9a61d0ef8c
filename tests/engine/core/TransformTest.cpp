/*
 * Checks how a transform's local values combine with those of its parents, and how world-space
 * setters and SetParent solve back for local ones. The fixture builds one chain, table to tray to
 * cup, plus a separate shelf. A child's local point is scaled, then rotated counter-clockwise in
 * degrees, then moved by the parent's position. The last test follows the changed flags, which
 * spread down the chain and not up.
 */
#include <gtest/gtest.h>

#include "engine/testing/TestRun.h"

namespace simmer {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

class TransformTest : public ::testing::Test {
public:
    // Public because the case lambdas of the last test reach the members through a plain
    // TransformTest&, which protected access would not allow. The run comes first since the
    // initialisers below depend on it.
    testing::TestRun run;
    Scene& scene = run.NewScene();
    SceneObject* table = scene.CreateObject("Table");
    SceneObject* tray = scene.CreateObject("Tray", table);
    SceneObject* cup = scene.CreateObject("Cup", tray);
    SceneObject* shelf = scene.CreateObject("Shelf");

    void ClearChanged() {
        for (SceneObject* o : {table, tray, cup, shelf}) o->transform.changed = false;
    }
};

TEST_F(TransformTest, WorldPositionAndRotationComeThroughTheParents) {
    struct Case {
        Vec2 parentPosition;
        float parentRotation;
        Vec2 parentScale;
        Vec2 childLocal;
        Vec2 childWorld;
    };
    // In the last row (1, 1) scales to (2, 1) and a quarter turn makes that (-1, 2); rotating
    // first would give (-2, 1). Each row sets every value it depends on, so the rows can stand in
    // any order.
    const Case cases[] = {
        {{10, 0}, 0, {1, 1}, {1, 2}, {11, 2}},   {{10, 0}, 90, {1, 1}, {1, 0}, {10, 1}},  // counter-clockwise, y up
        {{0, 0}, 180, {1, 1}, {3, 1}, {-3, -1}}, {{5, 5}, 0, {2, 3}, {1, 1}, {7, 8}},
        {{0, 0}, 90, {2, 1}, {1, 1}, {-1, 2}},  // scale applies before rotation
    };
    for (const Case& c : cases) {
        table->transform.SetLocalPosition(c.parentPosition);
        table->transform.SetLocalRotation(c.parentRotation);
        table->transform.SetLocalScale(c.parentScale);
        tray->transform.SetLocalPosition(c.childLocal);
        ExpectNear(tray->transform.Position(), c.childWorld);
        ExpectNear(tray->transform.LocalPosition(), c.childLocal);
    }
}

TEST_F(TransformTest, GrandchildCombinesEveryLevel) {
    table->transform.SetLocalPosition({100, 0});
    table->transform.SetLocalRotation(90);
    tray->transform.SetLocalPosition({10, 0});
    tray->transform.SetLocalRotation(45);
    tray->transform.SetLocalScale({2, 2});
    cup->transform.SetLocalPosition({1, 0});
    cup->transform.SetLocalRotation(-30);
    ExpectNear(tray->transform.Position(), {100, 10});
    // 135 degrees from the tray, two units long.
    ExpectNear(cup->transform.Position(), {100 - 1.41421356f, 10 + 1.41421356f});
    // Rotations add up along the chain: 90 + 45 - 30.
    EXPECT_NEAR(cup->transform.Rotation(), 105, 1e-4f);
    ExpectNear(cup->transform.WorldScale(), {2, 2});

    for (Vec2 p : {Vec2{0, 0}, Vec2{3, -4}, Vec2{-7.5f, 2}}) {
        ExpectNear(cup->transform.ToLocalPoint(cup->transform.ToWorldPoint(p)), p);
    }
}

TEST_F(TransformTest, SettingWorldValuesOnAChildSolvesForLocalOnes) {
    table->transform.SetLocalPosition({10, 10});
    table->transform.SetLocalRotation(90);
    table->transform.SetLocalScale({2, 2});
    // Solved by undoing the table's steps in reverse: (10, 14) less (10, 10) is (0, 4), turned
    // back by 90 degrees (4, 0), and divided by the scale of 2 (2, 0).
    tray->transform.SetPosition({10, 14});
    ExpectNear(tray->transform.Position(), {10, 14});
    ExpectNear(tray->transform.LocalPosition(), {2, 0});
    tray->transform.SetRotation(30);
    EXPECT_NEAR(tray->transform.Rotation(), 30, 1e-4f);
    EXPECT_NEAR(tray->transform.LocalRotation(), -60, 1e-4f);
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementUnlessAskedNotTo) {
    table->transform.SetLocalPosition({10, 0});
    table->transform.SetLocalRotation(90);
    tray->transform.SetLocalPosition({5, 0});
    shelf->transform.SetLocalPosition({0, 100});
    const Vec2 world = tray->transform.Position();
    const float rotation = tray->transform.Rotation();

    // The tray stands at (10, 5), so under the unrotated shelf at (0, 100) its local position
    // becomes (10, -95).
    tray->SetParent(shelf);
    EXPECT_EQ(tray->Parent(), shelf);
    ExpectNear(tray->transform.Position(), world);
    EXPECT_NEAR(tray->transform.Rotation(), rotation, 1e-4f);
    ExpectNear(cup->transform.Position(), world);  // the subtree moves along

    // With false the local (10, -95) stays and the world placement follows the table: a quarter
    // turn makes it (95, 10), and the table's offset (105, 10).
    tray->SetParent(table, false);
    ExpectNear(tray->transform.LocalPosition(), {10, -95});
    ExpectNear(tray->transform.Position(), {105, 10});

    tray->SetParent(nullptr);
    EXPECT_EQ(tray->Parent(), nullptr);
    ExpectNear(tray->transform.Position(), {105, 10});
    EXPECT_EQ(scene.Find("Tray"), tray);
}

TEST_F(TransformTest, SetParentRefusesToMakeACycle) {
    // The cup hangs below the table, so this call is refused, as is the self-parenting one below,
    // and the existing parents stay as they were.
    table->SetParent(cup);
    EXPECT_EQ(table->Parent(), nullptr);
    EXPECT_EQ(cup->Parent(), tray);
    table->SetParent(table);
    EXPECT_EQ(table->Parent(), nullptr);
}

TEST_F(TransformTest, HasChangedIsSetByOwnOrParentChangesOnly) {
    EXPECT_TRUE(cup->transform.changed);  // new transforms count as changed
    struct Case {
        const char* what;
        std::function<void(TransformTest&)> change;
        bool table, tray, cup, shelf;
    };
    // Order matters, because the changes pile up on one fixture. The fifth row puts the tray under
    // the shelf, so moving the shelf has to come before it, or tray and cup would be flagged too.
    // That row also shows that a reparent counts as a change even when the world placement stays
    // the same.
    const Case cases[] = {
        {"move the table",
         [](TransformTest& t) {
             t.table->transform.SetLocalPosition({1, 0});
         },
         true, true, true, false},
        {"turn the tray", [](TransformTest& t) { t.tray->transform.SetRotation(10); }, false, true, true, false},
        {"scale the cup",
         [](TransformTest& t) {
             t.cup->transform.SetLocalScale({2, 2});
         },
         false, false, true, false},
        {"move the shelf",
         [](TransformTest& t) {
             t.shelf->transform.SetPosition({0, 1});
         },
         false, false, false, true},
        {"reparent keeping world placement", [](TransformTest& t) { t.tray->SetParent(t.shelf); }, false, true, true,
         false},
        {"reparent keeping local placement", [](TransformTest& t) { t.tray->SetParent(t.table, false); }, false, true,
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearChanged();
        c.change(*this);
        EXPECT_EQ(table->transform.changed, c.table);
        EXPECT_EQ(tray->transform.changed, c.tray);
        EXPECT_EQ(cup->transform.changed, c.cup);
        EXPECT_EQ(shelf->transform.changed, c.shelf);
    }
}

}  // namespace
}  // namespace simmer
