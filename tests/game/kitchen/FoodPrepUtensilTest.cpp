/*
 * Checks the kitchen's hand tools against a simulated pot: a board that adds ingredients, and a
 * spoon that knows when it is in the pot and for how long it has stirred. Board and Spoon build on
 * KitchenScene, which supplies the scene, canvas, pot and finger drags. The board tests either ask
 * for an addition directly through Add or drag the board, then look at the addition event and at
 * whether the board is usable again. The spoon tests mostly set its position and step frames,
 * since contact is noticed as frames run.
 */
#include "game/kitchen/FoodPrepUtensil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/kitchen/IngredientDetector.h"
#include "game/kitchen/KitchenUtensil.h"
#include "game/kitchen/SpoonKitchenUtensil.h"
#include "tests/game/KitchenFixture.h"

namespace simmer::kitchen_test {
namespace {

// Plays the add animation for half a second once triggered.
constexpr const char* kAddController = R"({
  "parameters": [ { "name": "Add", "type": "trigger" } ],
  "clips": [ { "name": "Pour", "length": 0.5 } ],
  "layers": [ { "states": [
      { "name": "Idle" },
      { "name": "FoodPrepUtensilAddIngredient", "clip": "Pour" } ],
    "fromAny": [ { "to": "FoodPrepUtensilAddIngredient", "conditions": [ { "parameter": "Add" } ] } ] } ]
})";

constexpr Vec2 kBoardHome{150, 1500};

// The pot of KitchenScene and a board of chopped garlic beside it.
struct Board : KitchenScene {
    FoodPrepUtensil* utensil = nullptr;
    int additions = 0;

    // `configure` runs before the utensil's creation call.
    explicit Board(const std::function<void(Board&)>& configure = {}) {
        SceneObject* o = UiObject(scene, "Board", canvas);
        // Stays inactive until the fields, the listener and configure's changes are in place, so
        // activation at the end sees the finished setup.
        o->SetActive(false);
        Place(o, kBoardHome, {200, 150});
        o->AddComponent<Image>();
        o->AddComponent<PolygonCollider2D>();
        o->AddComponent<Draggable>();
        utensil = o->AddComponent<FoodPrepUtensil>();
        // No wait by default, so an addition ends quickly; tests about the delay raise it after
        // construction.
        utensil->resetPositionDelay = 0;
        utensil->ingredientToSpawnPrefab = Template::FromBuilder("Garlic", [](SceneObject& root) {
            root.AddComponent<UiRect>();
            // The far-off position makes it visible in a copy whether the template's own place was
            // kept (InPosition) or replaced by another spawn type.
            Place(&root, {777, 888}, {40, 40});
        });
        utensil->OnAddIngredient.AddListener([this] { ++additions; });
        if (configure) configure(*this);
        o->SetActive(true);
    }

    // Usable means that the picture, dragging and the collider are all on; during an addition the
    // picture is off.
    bool Ready() const {
        const SceneObject& o = utensil->Owner();
        return o.GetComponent<Image>()->Enabled() && o.GetComponent<Draggable>()->Enabled() &&
               o.GetComponent<PolygonCollider2D>()->Enabled();
    }
    // One addition, as the pot asks for it; returns the copies it spawned.
    std::vector<SceneObject*> Add() {
        const std::vector<SceneObject*> before = Copies();
        const int count = additions;
        utensil->SpawnIngredient(cookware->GetComponent<Collider2D>());
        // Both conditions are needed: the event can come before the board is usable again, by as
        // much as resetPositionDelay. Five seconds is the limit before the wait counts as failed.
        EXPECT_TRUE(run.RunUntil([&] { return additions > count && Ready(); }, 5));
        std::vector<SceneObject*> added;
        for (SceneObject* c : Copies())
            if (std::find(before.begin(), before.end(), c) == before.end()) added.push_back(c);
        return added;
    }
    // Every spawned garlic in the scene, in hierarchy order.
    std::vector<SceneObject*> Copies() const {
        std::vector<SceneObject*> out;
        // Matches any name that begins with Garlic, so the copies' names may carry a suffix. The
        // search by UiRect works because the template's root is given one.
        for (UiRect* r : canvas->GetComponentsInChildren<UiRect>(true))
            if (r->Owner().Name().rfind("Garlic", 0) == 0) out.push_back(&r->Owner());
        return out;
    }
    UiRect* Point(const std::string& name, Vec2 position) {
        return Place(UiObject(scene, name, canvas), position, {10, 10});
    }
};

TEST(FoodPrepUtensil, EachAdditionSpawnsACountFromTheLowerBoundUpToButNotTheUpperOne) {
    struct Case {
        int min, max;
        std::set<std::size_t> counts;  // every count seen over the additions
    };
    // The count runs from min to max - 1, so {1, 3} gives 1 or 2; equal bounds give exactly that
    // number, and negative bounds give none.
    for (const Case& c : {Case{1, 3, {1, 2}}, Case{2, 4, {2, 3}}, Case{3, 3, {3}}, Case{0, 0, {0}},
                          Case{-2, -2, {0}}}) {
        Board b;
        b.utensil->minSpawnCount = c.min;
        b.utensil->maxSpawnCount = c.max;
        std::set<std::size_t> seen;
        std::size_t total = 0;
        // If two counts are equally likely, 24 additions miss one of them with a chance of 2 in
        // 2^24, about one in eight million.
        for (int i = 0; i < 24; ++i) {
            const std::size_t n = b.Add().size();
            seen.insert(n);
            total += n;
        }
        EXPECT_EQ(seen, c.counts) << c.min << ".." << c.max;
        EXPECT_EQ(b.additions, 24) << c.min << ".." << c.max;
        // Copies stay in the scene: later additions remove none of the earlier ones.
        EXPECT_EQ(b.Copies().size(), total);
        if (total) {
            EXPECT_TRUE(b.run.Logged("Spawned ingredient count: " + std::to_string(*c.counts.rbegin())));
        }
    }
}

TEST(FoodPrepUtensil, SpawnPointsAreUsedInTurnAcrossAdditions) {
    std::vector<UiRect*> points;
    Board b([&](Board& board) {
        points = {board.Point("P1", {400, 560}), board.Point("P2", {540, 640}), board.Point("P3", {680, 560})};
        for (UiRect* p : points) board.utensil->spawnPositionList.emplace_back(p);
        board.utensil->spawnType = FoodPrepUtensil::SpawnType::SpecifiedPosition;
        board.utensil->minSpawnCount = board.utensil->maxSpawnCount = 2;
    });

    // Copies per point after each addition: 1, 2 | 3, 1 | 2, 3.
    std::vector<std::vector<std::size_t>> perPoint;
    for (int addition = 0; addition < 3; ++addition) {
        // A copy becomes a child of its point and sits exactly on it, which is why ChildCount
        // below can serve as the number of copies there.
        for (SceneObject* copy : b.Add()) EXPECT_EQ(copy->transform.Position(), copy->Parent()->transform.Position());
        perPoint.emplace_back();
        for (UiRect* p : points) perPoint.back().push_back(p->Owner().ChildCount());
    }
    // The turn is kept between additions: the second one starts at P3 and wraps to P1, giving {2,
    // 1, 1}, and six copies end as two on each of three points.
    EXPECT_EQ(perPoint, (std::vector<std::vector<std::size_t>>{{1, 1, 0}, {2, 1, 1}, {2, 2, 2}}));
}

TEST(FoodPrepUtensil, CopiesArePlacedByTheSpawnType) {
    using Type = FoodPrepUtensil::SpawnType;
    struct Case {
        Type type;
        bool underPot;
        Vec2 position;  // for Random only x is fixed; for InPosition the template's own, within the pot
    };
    // InPosition adds the template's {777, 888} to the pot's corner {340, 450}. Offset adds {30,
    // -80} to the board's home {150, 1500}, giving {180, 1420}. Random keeps the board's x of 150
    // and draws a height; its 0 is not compared.
    for (const Case& c : {Case{Type::InPosition, true, {340 + 777, 450 + 888}}, Case{Type::Offset, true, {180, 1420}},
                          Case{Type::Random, true, {150, 0}}}) {
        Board b;
        b.utensil->spawnType = c.type;
        b.utensil->spawnPositionOffset = {30, -80, 5};
        b.utensil->minSpawnCount = b.utensil->maxSpawnCount = 4;
        const std::vector<SceneObject*> copies = b.Add();
        ASSERT_EQ(copies.size(), 4u);
        std::set<float> heights;
        for (SceneObject* copy : copies) {
            EXPECT_EQ(copy->Parent() == &b.cookware->Owner(), c.underPot);
            const Vec2 at = copy->transform.Position();
            EXPECT_FLOAT_EQ(at.x, c.position.x) << static_cast<int>(c.type);
            if (c.type == Type::Random) {
                EXPECT_GE(at.y, 450);  // the pot spans 450..750
                EXPECT_LE(at.y, 750);
                heights.insert(at.y);
            } else {
                EXPECT_FLOAT_EQ(at.y, c.position.y) << static_cast<int>(c.type);
            }
        }
        if (c.type == Type::Random) {
            // At least two heights among four copies show that the height is drawn per copy, not
            // once per addition.
            EXPECT_GT(heights.size(), 1u);
        }
    }
}

TEST(FoodPrepUtensil, WithoutSpawnPointsOrTemplateTheAdditionStillCountsAndTheUtensilReturns) {
    for (bool withTemplate : {true, false}) {
        Board b;
        // The point list is left empty, so nothing can be placed; the second pass takes the
        // template away as well. Add would fail on its time limit if either left the board stuck.
        b.utensil->spawnType = FoodPrepUtensil::SpawnType::SpecifiedPosition;
        if (!withTemplate) b.utensil->ingredientToSpawnPrefab = nullptr;
        EXPECT_TRUE(b.Add().empty());
        EXPECT_EQ(b.additions, 1);
        EXPECT_TRUE(b.Ready());
    }
}

TEST(FoodPrepUtensil, DroppedIntoThePotItReturnsOnlyAfterItsAnimationAndDelay) {
    Board b;
    // Timeline after the drop: the pour clip lasts 0.5 s, the copies and the event follow, and 0.5
    // s later the board goes home. The checks sit about 0.3 s into the pour, then about 0.4 s and
    // 0.6 s into the delay.
    b.utensil->resetPositionDelay = 0.5f;
    SceneObject* pour = UiObject(b.scene, "Pour", b.canvas);
    pour->SetActive(false);
    auto* animator = pour->AddComponent<Animator>();
    animator->controller = hud_test::LoadController("Pour", kAddController);
    b.utensil->addIngredientAnimator = animator;

    b.Drag(kBoardHome, {540, 600});
    b.run.Step();  // the drop is heard after the frame's routines
    EXPECT_FALSE(b.run.Logged("Not colliding with anything"));
    EXPECT_EQ(b.utensil->GetTransform().Position(), (Vec2{540, 600}));
    EXPECT_FALSE(b.Ready());
    EXPECT_FALSE(b.utensil->Owner().GetComponent<Image>()->Enabled());
    EXPECT_TRUE(pour->ActiveSelf());
    b.run.RunFor(0.3);
    EXPECT_EQ(b.additions, 0);  // still pouring

    ASSERT_TRUE(b.run.RunUntil([&] { return b.additions == 1; }, 2));
    EXPECT_FALSE(pour->ActiveSelf());
    EXPECT_FALSE(b.Copies().empty());
    b.run.RunFor(0.4);
    EXPECT_FALSE(b.Ready());
    EXPECT_EQ(b.utensil->GetTransform().Position(), (Vec2{540, 600}));
    b.run.RunFor(0.2);
    EXPECT_TRUE(b.Ready());
    EXPECT_EQ(b.utensil->GetTransform().Position(), kBoardHome);

    // Ready again: a second drop adds again.
    b.Drag(kBoardHome, {540, 600});
    EXPECT_TRUE(b.run.RunUntil([&] { return b.additions == 2 && b.Ready(); }, 3));
}

TEST(FoodPrepUtensil, ReleasedOverEmptySpaceItReturnsAtOnce) {
    Board b;
    b.Drag(kBoardHome, {900, 1200});
    EXPECT_TRUE(b.run.Logged("Not colliding with anything"));
    EXPECT_EQ(b.utensil->GetTransform().Position(), kBoardHome);
    EXPECT_TRUE(b.Ready());
    EXPECT_EQ(b.additions, 0);
}

TEST(FoodPrepUtensil, DeactivatedWhileAddingItIsReadyWhenActivatedAgain) {
    Board b;
    b.utensil->resetPositionDelay = 5;
    b.Drag(kBoardHome, {540, 600});
    ASSERT_TRUE(b.run.RunUntil([&] { return b.additions == 1; }, 2));
    b.utensil->Owner().SetActive(false);
    // Longer than the 5 s delay. The return is checked only after reactivation, and the count
    // staying at 1 shows that the addition is not repeated.
    b.run.RunFor(6);
    b.utensil->Owner().SetActive(true);
    b.run.Step();
    EXPECT_TRUE(b.Ready());
    EXPECT_EQ(b.utensil->GetTransform().Position(), kBoardHome);
    EXPECT_EQ(b.additions, 1);
}

// A spoon whose tip detects ingredients; a garlic lies in the pot, one on the counter.
struct Spoon : KitchenScene {
    SceneObject* spoon = UiObject(scene, "Spoon", canvas);
    SpoonKitchenUtensil* mixer = nullptr;
    KitchenUtensil* utensil = nullptr;
    AudioSource* sound = nullptr;

    Spoon() {
        Place(spoon, {150, 1500}, {60, 60});
        spoon->AddComponent<BoxCollider2D>();
        spoon->AddComponent<Draggable>();
        utensil = spoon->AddComponent<KitchenUtensil>();
        sound = spoon->AddComponent<AudioSource>();
        sound->clip = Assets::Create<AudioClip>("Mixing");
        SceneObject* tip = UiObject(scene, "Tip", spoon);
        // Below the handle: the spoon's own collider does not touch it.
        Place(tip, {0, -20}, {20, 20});
        // Anchored to the middle of the handle's bottom edge, the tip's centre lies 30 + 20 = 50
        // below the spoon's: at {600, 600} it is on the garlic at {600, 550}, at {900, 1500} on
        // the one at {900, 1450}.
        tip->GetComponent<UiRect>()->anchorFrom = tip->GetComponent<UiRect>()->anchorTo = {0.5f, 0};
        tip->AddComponent<BoxCollider2D>()->isTrigger = true;
        tip->AddComponent<IngredientDetector>();
        mixer = spoon->AddComponent<SpoonKitchenUtensil>();
        for (Vec2 at : {Vec2{600, 550}, Vec2{900, 1450}}) {
            SceneObject* garlic = UiObject(scene, "Garlic", canvas);
            Place(garlic, at, {60, 60});
            garlic->AddComponent<BoxCollider2D>()->isTrigger = true;
        }
        run.Step();
    }
    // Sets the position directly, without a finger, and runs one frame. One frame may hold no
    // physics step, so tests that need the contact settled step again.
    void MoveTo(Vec2 at) {
        spoon->transform.SetPosition(at);
        run.Step();
    }
};

TEST(KitchenUtensil, IsInTheCookwareOnlyBetweenEnteringAndLeavingThePot) {
    Spoon s;
    struct Case {
        Vec2 at;
        bool inCookware;
    };
    // Into the pot, over a garlic in it and off it again, then out to the counter garlic.
    for (const Case& c : {Case{{400, 600}, true}, Case{{600, 600}, true}, Case{{400, 600}, true},
                          Case{{900, 1500}, false}, Case{{150, 1500}, false}}) {
        s.MoveTo(c.at);
        s.run.Step();
        EXPECT_EQ(s.utensil->InCookware(), c.inCookware) << c.at.x << "," << c.at.y;
    }
    // One line each over five moves: gliding over the garlic and off it again neither leaves nor
    // re-enters the pot.
    EXPECT_EQ(s.run.CountLogged("Spoon is in the cookware"), 1u);
    EXPECT_EQ(s.run.CountLogged("Spoon is away from the cookware"), 1u);
}

TEST(SpoonKitchenUtensil, CountsOnlyFramesMovedThroughIngredientsInThePot) {
    Spoon s;
    const float dt = 1.0f / 60.0f;
    s.MoveTo({600, 600});
    s.run.Step();
    ASSERT_TRUE(s.utensil->InCookware());
    // Drops whatever the way into the pot has already counted.
    s.mixer->MixDuration = 0;
    struct Case {
        const char* what;
        Vec2 start;               // moved there first and left to settle
        std::vector<Vec2> moves;  // then one per frame; the start point again holds still
        int countedFrames;
        bool mixing;
    };
    for (const Case& c : {
             Case{"stirring the garlic", {602, 600}, {{604, 602}, {606, 600}, {604, 598}}, 3, true},
             Case{"holding still", {604, 598}, {{604, 598}, {604, 598}}, 0, false},
             Case{"stirring again", {606, 600}, {{608, 600}, {610, 600}}, 2, true},
             Case{"in the pot, clear of the garlic", {420, 560}, {{424, 560}, {428, 560}}, 0, false},
             Case{"moving through the counter garlic", {900, 1500}, {{902, 1500}, {904, 1500}}, 0, false},
         }) {
        s.MoveTo(c.start);
        s.run.Step(3);
        // Read after three settling frames, so the jump to the start point is left out of the
        // difference. Three counted moves then add 3 / 60 = 0.05 s.
        const float before = s.mixer->MixDuration;
        for (Vec2 at : c.moves) {
            if (at == c.start) {
                s.run.Step();
            } else {
                s.MoveTo(at);
            }
        }
        EXPECT_NEAR(s.mixer->MixDuration - before, c.countedFrames * dt, 1e-4) << c.what;
        EXPECT_EQ(s.mixer->IsMixing, c.mixing) << c.what;
        EXPECT_EQ(s.sound->IsPlaying(), c.mixing) << c.what;
    }
}

TEST(SpoonKitchenUtensil, LiftedOutWhileMixingItFallsSilent) {
    Spoon s;
    s.MoveTo({600, 600});
    s.MoveTo({604, 600});
    s.MoveTo({608, 600});
    ASSERT_TRUE(s.sound->IsPlaying());
    s.MoveTo({150, 1500});
    s.run.Step();
    EXPECT_FALSE(s.utensil->InCookware());
    EXPECT_FALSE(s.sound->IsPlaying());
    EXPECT_FALSE(s.mixer->IsMixing);
}

TEST(SpoonKitchenUtensil, EnablingStartsTheCountAfreshAndResetGoesBackThere) {
    Spoon s;
    s.MoveTo({600, 600});
    s.MoveTo({604, 600});
    s.MoveTo({608, 600});
    ASSERT_GT(s.mixer->MixDuration, 0);
    s.mixer->SetEnabled(false);
    s.MoveTo({612, 600});
    const float whileOff = s.mixer->MixDuration;
    EXPECT_GT(whileOff, 0);  // disabled: kept, not counted
    s.mixer->SetEnabled(true);
    // Enabling clears the count and takes the present place, {612, 600}, as the one to return to,
    // instead of the {150, 1500} where the spoon was made.
    EXPECT_EQ(s.mixer->MixDuration, 0);
    // Released over empty counter space, it goes back to where it was last enabled.
    s.Drag({612, 600}, {900, 1200});
    EXPECT_EQ(s.spoon->transform.Position(), (Vec2{612, 600}));
}

}  // namespace
}  // namespace simmer::kitchen_test
