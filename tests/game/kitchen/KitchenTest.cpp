/*
 * Checks how ingredients cook, how the pot takes in what is dropped, and how dragging behaves from
 * press to release. Ingredient records a state controller's events as text, so order and repeats
 * show up in one comparison; the other tests mostly use KitchenScene's pot, drop area and
 * ingredients. Drag tests go through Input and run frames after the touch changes, while the first
 * pot tests invoke the area's drop event themselves. Physics and frames run at different rates, so
 * several tests step extra frames to let contacts register.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "game/kitchen/IngredientStateController.h"
#include "tests/game/KitchenFixture.h"

namespace simmer::kitchen_test {
namespace {

// A State parameter with one idle state is enough: the tests read the parameter back and play no
// clip.
constexpr const char* kStateController = R"({
  "parameters": [ { "name": "State", "type": "int" } ],
  "layers": [ { "states": [ { "name": "Idle" } ] } ]
})";

// An ingredient whose events are written down as "cook 1", "state Perfect".
struct Ingredient : hud_test::HudRun {
    Scene& scene = run.NewScene();
    SceneObject* object = scene.CreateObject("Onion");
    IngredientStateController* controller = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> events;

    explicit Ingredient(bool automatic, float delay = 0, bool withAnimator = true) {
        object->SetActive(false);
        if (withAnimator) {
            animator = object->AddComponent<Animator>();
            animator->controller = hud_test::LoadController("Ingredient", kStateController);
        }
        controller = object->AddComponent<IngredientStateController>();
        controller->automaticSwitch = automatic;
        controller->delayBeforeSwitch = delay;
        controller->OnCookUpdate.AddListener([this](bool on) { events.push_back(on ? "cook 1" : "cook 0"); });
        controller->OnSwitchState.AddListener(
            [this](IngredientState s) { events.push_back(std::string("state ") + ToString(s)); });
        // Activation already starts automatic cooking and fires "cook 1", so the settings and
        // listeners above have to be in place first.
        object->SetActive(true);
    }
};

TEST(IngredientState, AutomaticCookingRunsThroughEachStateOnceAndStopsWhenOvercooked) {
    Ingredient i(true, 2);
    EXPECT_EQ(i.events, (std::vector<std::string>{"cook 1"}));
    i.run.RunFor(1.9);
    EXPECT_EQ(i.controller->CurrentState, IngredientState::Raw);
    // 11.9 s in all. With 2 s before each switch the last comes at about 6 s, so the rest of the
    // time shows that nothing follows Overcooked.
    i.run.RunFor(10);
    EXPECT_EQ(i.events, (std::vector<std::string>{"cook 1", "state Undercooked", "state Perfect", "state Overcooked",
                                                   "cook 0"}));
    EXPECT_EQ(i.controller->CurrentState, IngredientState::Overcooked);
    EXPECT_FALSE(i.controller->IsCooking());
    EXPECT_EQ(i.animator->GetInteger("State"), 2);
    EXPECT_TRUE(i.run.Logged("Onion is now Perfect"));
}

TEST(IngredientState, SwitchStateSetsTheStateItsPictureAndAnnouncesIt) {
    struct Case {
        int requested;
        IngredientState state;
        // Pictures are fewer than states: Raw and Undercooked share 0, Perfect is 1 and Overcooked
        // 2.
        int picture;
    };
    // 7 and -1 lie outside the states and fall back to Raw.
    for (const Case& c : {Case{0, IngredientState::Raw, 0}, Case{1, IngredientState::Undercooked, 0},
                          Case{2, IngredientState::Perfect, 1}, Case{3, IngredientState::Overcooked, 2},
                          Case{7, IngredientState::Raw, 0}, Case{-1, IngredientState::Raw, 0}}) {
        Ingredient i(false);
        // Written straight to the field, which announces nothing. Starting from Perfect also shows
        // that a request for the present state still sets the picture, here from 5 to 1, and
        // announces it.
        i.controller->CurrentState = IngredientState::Perfect;
        i.animator->SetInt("State", 5);
        i.controller->SwitchState(c.requested);
        EXPECT_EQ(i.controller->CurrentState, c.state) << c.requested;
        EXPECT_EQ(i.animator->GetInteger("State"), c.picture) << c.requested;
        EXPECT_EQ(i.events, (std::vector<std::string>{std::string("state ") + ToString(c.state)}));
        EXPECT_TRUE(i.run.Logged(std::string("Onion is now ") + ToString(c.state)));
    }
}

TEST(IngredientState, OvercookedIsFinalAndNoAnimatorMeansNoChange) {
    {
        Ingredient overcooked(false);
        overcooked.controller->SwitchState(IngredientState::Overcooked);
        // Clears the switch to Overcooked, so an empty list afterwards means that the request for
        // Raw was ignored.
        overcooked.events.clear();
        overcooked.controller->SwitchState(IngredientState::Raw);
        EXPECT_EQ(overcooked.controller->CurrentState, IngredientState::Overcooked);
        EXPECT_TRUE(overcooked.events.empty());
    }
    // Without an animator the switch is dropped as a whole: no state change, no event and no log
    // line.
    Ingredient bare(false, 0, false);
    bare.controller->SwitchState(IngredientState::Perfect);
    EXPECT_EQ(bare.controller->CurrentState, IngredientState::Raw);
    EXPECT_TRUE(bare.events.empty());
    EXPECT_FALSE(bare.run.LoggedContaining("is now"));
}

TEST(IngredientState, StartCookingWithoutFlagsOnlyResets) {
    Ingredient i(false);
    i.controller->SwitchState(IngredientState::Perfect);
    i.events.clear();
    // Cooking starts and stops within the call, and the return to Raw comes without a "state"
    // event. The delay is 0, so an automatic switch would show up within the second that follows.
    i.controller->StartCooking(StateSwitchOption(false, false));
    EXPECT_EQ(i.controller->CurrentState, IngredientState::Raw);
    EXPECT_FALSE(i.controller->IsCooking());
    EXPECT_EQ(i.events, (std::vector<std::string>{"cook 1", "cook 0"}));
    i.run.RunFor(1);
    EXPECT_EQ(i.events.size(), 2u);
}

TEST(CookwareDrops, EveryDropIsListedAndTheIngredientShownInThePot) {
    KitchenScene k;
    Cookable* onion = k.Ingredient("Onion", {100, 1500});
    std::size_t listedWhenAnnounced = 0;
    // Records the list's length at the moment of the announcement; 1 means the pot lists the
    // ingredient before it tells the listeners.
    onion->OnIngredientDroppedToCookware.AddListener(
        [&] { listedWhenAnnounced = k.cookware->CookableIngredients.size(); });
    auto* drag = onion->GetComponent<Draggable>();
    k.area->OnItemDroppedOnArea.Invoke(drag);
    EXPECT_EQ(listedWhenAnnounced, 1u);
    EXPECT_TRUE(onion->IngredientInCookware->ActiveSelf());
    EXPECT_FALSE(onion->Owner().ActiveSelf());
    // The same item twice gives two entries: the list does not filter duplicates.
    k.area->OnItemDroppedOnArea.Invoke(drag);
    ASSERT_EQ(k.cookware->CookableIngredients.size(), 2u);
    EXPECT_EQ(k.cookware->CookableIngredients[1].Get(), onion);

    // Not a cookable, not a utensil: ignored.
    SceneObject* spoon = UiObject(k.scene, "Spoon", k.canvas);
    k.area->OnItemDroppedOnArea.Invoke(spoon->AddComponent<Draggable>());
    EXPECT_EQ(k.cookware->CookableIngredients.size(), 2u);
}

TEST(CookwareDrops, ReenablingKeepsExactlyItsOwnTwoCodeListeners) {
    KitchenScene k;
    k.area->OnItemDroppedOnArea.AddListener([](Draggable*) {});
    // Two listeners of the pot's own plus the one added here. Disabling the pot empties the event,
    // the test's listener included, and enabling brings back only the pot's two.
    EXPECT_EQ(k.area->OnItemDroppedOnArea.ListenerCount(), 3u);
    k.cookware->SetEnabled(false);
    EXPECT_EQ(k.area->OnItemDroppedOnArea.ListenerCount(), 0u);
    k.cookware->SetEnabled(true);
    EXPECT_EQ(k.area->OnItemDroppedOnArea.ListenerCount(), 2u);
}

TEST(DragAndDrop, ReleasedOverNoCookwareGoesBackBeforeTheDropIsReported) {
    KitchenScene k;
    Cookable* onion = k.Ingredient("Onion", {100, 1500});
    Vec2 whenDropped;
    // Takes the position inside the drop event, so it shows that the item is already back home
    // when listeners hear of the release.
    onion->GetComponent<Draggable>()->OnDropItem.AddListener(
        [&](Draggable* d) { whenDropped = d->GetTransform().Position(); });
    k.Drag({100, 1500}, {900, 1500});
    EXPECT_TRUE(k.run.Logged("Grabbed item: Onion"));
    EXPECT_TRUE(k.run.Logged("Not colliding with anything"));
    EXPECT_EQ(whenDropped, (Vec2{100, 1500}));
    EXPECT_EQ(onion->GetTransform().Position(), (Vec2{100, 1500}));
    EXPECT_FALSE(onion->GetComponent<Draggable>()->Grabbed());
    EXPECT_TRUE(k.cookware->CookableIngredients.empty());
}

TEST(DragAndDrop, DraggedIntoThePotAndReleasedIsDroppedOnce) {
    KitchenScene k;
    Cookable* onion = k.Ingredient("Onion", {100, 1500});
    int drops = 0;
    k.area->OnItemDroppedOnArea.AddListener([&](Draggable*) { ++drops; });
    k.Drag({100, 1500}, {560, 620});
    EXPECT_EQ(drops, 1);
    EXPECT_FALSE(k.run.Logged("Not colliding with anything"));
    ASSERT_EQ(k.cookware->CookableIngredients.size(), 1u);
    EXPECT_TRUE(onion->IngredientInCookware->ActiveSelf());
    EXPECT_FALSE(onion->Owner().ActiveSelf());
}

TEST(DragAndDrop, AnItemLyingInTheAreaBeforeItWasGrabbedIsNotReported) {
    KitchenScene k;
    Cookable* onion = k.Ingredient("Onion", {540, 600}, false);
    int drops = 0;
    k.area->OnItemDroppedOnArea.AddListener([&](Draggable*) { ++drops; });
    // Lets physics register the overlap before the grab; entering the area while held is what
    // makes a release count.
    k.run.Step(3);
    k.Drag({540, 600}, {560, 620});
    EXPECT_EQ(drops, 0);
    // Out and back in while grabbed: now it counts.
    k.Drag({560, 620}, {560, 1300});
    k.Drag({100, 1500}, {100, 1500});
    // Let go at {560, 1300}, over no cookware, it went back to the place it was first given.
    EXPECT_EQ(onion->GetTransform().Position(), (Vec2{540, 600}));
    Input::PressPointer({540, 600});
    k.run.Step();
    Input::MovePointer({540, 1300});
    // Three frames last 0.05 s and so hold at least two physics steps of 0.02 s, enough for the
    // area to see the item leave and, below, enter again.
    k.run.Step(3);
    Input::MovePointer({540, 620});
    k.run.Step(3);
    Input::ReleasePointer({540, 620});
    k.run.Step();
    EXPECT_EQ(drops, 1);
}

// Physics steps every 0.02 s and frames last 1/60 s, so six frames hold five steps
// and one frame in six starts with none. A quick drag, moved to its last place the
// frame before the release, is decided by where the item is when it is let go,
// whichever of the six frames the release falls in.
TEST(DragAndDrop, AQuickReleaseIsDecidedByWhereTheItemIsInEveryFramePhase) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;  // the finger's places, one frame each after the press
        bool dropped;
    };
    const Case cases[] = {
        {"straight into the pot", {{560, 620}}, true},
        {"into the pot after a pause on the way", {{300, 1200}, {300, 1200}, {560, 620}}, true},
        {"through the pot and out", {{560, 620}, {560, 620}, {560, 620}, {900, 1500}}, false},
    };
    int releasesWithoutAStep = 0;
    for (const Case& c : cases) {
        for (int phase = 0; phase < 6; ++phase) {
            SCOPED_TRACE(std::string(c.what) + ", frame phase " + std::to_string(phase));
            KitchenScene k;
            int steps = 0;
            // Wraps the engine's own step in one that counts, keeping the original by value so the
            // simulation runs as before.
            auto physics = k.run.engine().physicsStep;
            k.run.engine().physicsStep = [&steps, physics](float dt) {
                ++steps;
                physics(dt);
            };
            Cookable* onion = k.Ingredient("Onion", {100, 1500});
            int drops = 0;
            k.area->OnItemDroppedOnArea.AddListener([&](Draggable*) { ++drops; });
            // Starting 0 to 5 frames later shifts the release through the whole six-frame cycle,
            // whatever the length of the path.
            k.run.Step(phase);
            Input::PressPointer({100, 1500});
            k.run.Step();
            for (Vec2 to : c.path) {
                Input::MovePointer(to);
                k.run.Step();
            }
            Input::ReleasePointer(c.path.back());
            // Reset so that only the steps of the release frame are counted.
            steps = 0;
            k.run.Step();
            if (steps == 0) ++releasesWithoutAStep;

            EXPECT_EQ(drops, c.dropped ? 1 : 0);
            EXPECT_EQ(k.run.Logged("Not colliding with anything"), !c.dropped);
            EXPECT_EQ(k.cookware->CookableIngredients.size(), c.dropped ? 1u : 0u);
            EXPECT_EQ(onion->IngredientInCookware->ActiveSelf(), c.dropped);
            EXPECT_EQ(onion->Owner().ActiveSelf(), !c.dropped);
            if (!c.dropped) {
                EXPECT_EQ(onion->GetTransform().Position(), (Vec2{100, 1500}));
            }
            // Later physics steps change nothing.
            k.run.Step(6);
            EXPECT_EQ(drops, c.dropped ? 1 : 0);
        }
    }
    // Every case met the frame that starts without a physics step exactly once.
    EXPECT_EQ(releasesWithoutAStep, 3);
}

TEST(DragAndDrop, OverlappingAnyCookwareLayerColliderKeepsTheItemWhereItIs) {
    KitchenScene k;
    SceneObject* board = UiObject(k.scene, "Board", k.canvas);
    Place(board, {200, 300}, {200, 200});
    // The board gets this layer and a collider but no drop area, which is enough to keep the onion
    // at {220, 320} and too little for the pot to list it.
    board->layer = TypeRegistry::LayerByName("Cookware");
    board->AddComponent<BoxCollider2D>();
    Cookable* onion = k.Ingredient("Onion", {100, 1500});
    k.Drag({100, 1500}, {220, 320});
    EXPECT_FALSE(k.run.Logged("Not colliding with anything"));
    EXPECT_EQ(onion->GetTransform().Position(), (Vec2{220, 320}));
    EXPECT_TRUE(k.cookware->CookableIngredients.empty());
}

// An item let go at the screen's edge (a lid dropped in a corner) stays wholly on the
// screen, as near the finger as it can be, so that it can be seen and grabbed again.
TEST(DragAndDrop, ADraggedItemIsKeptInsideTheScreen) {
    struct Case {
        const char* where;
        Vec2 finger;
        Vec2 kept;  // the lid is 360 x 106, its origin in the middle
    };
    // Half the lid is 180 x 53, so its centre may go from 180 to 1080 - 180 = 900 across and from
    // 53 to 1920 - 53 = 1867 up. A finger at {1078, 1918} leaves it at {900, 1867}.
    const Case cases[] = {
        {"upper right corner", {1078, 1918}, {900, 1867}},
        {"lower left corner", {2, 2}, {180, 53}},
        {"upper left corner", {5, 1915}, {180, 1867}},
        {"lower right corner", {1075, 4}, {900, 53}},
        {"left edge", {3, 960}, {180, 960}},
        {"right edge", {1079, 700}, {900, 700}},
        {"top edge", {540, 1919}, {540, 1867}},
        {"bottom edge", {400, 1}, {400, 53}},
        {"well inside", {300, 1300}, {300, 1300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        KitchenScene k;
        SceneObject* lid = UiObject(k.scene, "Lid", k.canvas);
        Place(lid, {540, 1200}, {360, 106});
        lid->AddComponent<Image>();
        lid->AddComponent<BoxCollider2D>();
        lid->AddComponent<Draggable>();
        k.run.Step();
        Input::PressPointer({540, 1200});
        k.run.Step();
        Input::MovePointer(c.finger);
        k.run.Step();
        EXPECT_EQ(lid->transform.Position(), c.kept) << "while held";
        Input::ReleasePointer(c.finger);
        k.run.Step(2);
        // The lid has a Draggable but nothing that sends it home, so it stays where it was let go.
        EXPECT_EQ(lid->transform.Position(), c.kept) << "let go";
        const Rect shown = lid->transform.LaidOutRect();
        EXPECT_GE(shown.x, 0);
        EXPECT_GE(shown.y, 0);
        EXPECT_LE(shown.Max().x, 1080);
        EXPECT_LE(shown.Max().y, 1920);
    }
}

// The same for an item in the world, seen through a camera that shows two pixels a unit:
// its collider stays inside what the camera sees.
TEST(DragAndDrop, ADraggedWorldItemIsKeptInsideTheCamerasView) {
    hud_test::HudRun hud;
    Scene& scene = hud.run.NewScene();
    scene.CreateObject("Camera")->AddComponent<Camera>()->viewHalfHeight = 480;  // 540 x 960 units
    SceneObject* puck = scene.CreateObject("Puck");
    puck->AddComponent<BoxCollider2D>()->size = {100, 60};
    puck->AddComponent<Draggable>();
    hud.run.Step();
    // The puck sits at the world's origin, which the camera shows at the middle of the screen.
    Input::PressPointer({540, 960});
    hud.run.Step();
    // For the first finger, (1078 - 540) / 2 = 269 and (1918 - 960) / 2 = 479 units from the
    // centre, limited to 270 - 50 = 220 and 480 - 30 = 450 by half the puck's size. The last
    // finger gives {100, 100}, well inside and so unchanged.
    for (const auto& [finger, kept] :
         {std::pair{Vec2{1078, 1918}, Vec2{220, 450}}, std::pair{Vec2{1, 3}, Vec2{-220, -450}},
          std::pair{Vec2{740, 1160}, Vec2{100, 100}}}) {
        Input::MovePointer(finger);
        hud.run.Step();
        EXPECT_NEAR(puck->transform.Position().x, kept.x, 1e-3f) << finger.x << ", " << finger.y;
        EXPECT_NEAR(puck->transform.Position().y, kept.y, 1e-3f) << finger.x << ", " << finger.y;
    }
    Input::ReleasePointer({740, 1160});
    hud.run.Step();
}

TEST(DragAndDrop, TheItemFollowsOnlyAMovingFinger) {
    KitchenScene k;
    Cookable* onion = k.Ingredient("Onion", {100, 1500});
    Input::PressPointer({130, 1480});
    k.run.Step();
    EXPECT_EQ(onion->GetTransform().Position(), (Vec2{130, 1480}));  // the centre jumps to the finger
    Input::MovePointer({400, 1200});
    k.run.Step();
    EXPECT_EQ(onion->GetTransform().Position(), (Vec2{400, 1200}));
    // Moves the onion from outside the drag. The finger's last place is {400, 1200}, so staying at
    // {300, 1000} shows that a still finger does not pull it back.
    onion->Owner().GetComponent<UiRect>()->offset = {300, 1000};
    k.run.Step(3);  // the finger holds still
    EXPECT_EQ(onion->GetTransform().Position(), (Vec2{300, 1000}));
    Input::ReleasePointer({400, 1200});
    k.run.Step();
}

TEST(DragAndDrop, OnlyTheFingerThatTookTheItemMovesAndDropsIt) {
    KitchenScene k;
    Cookable* onion = k.Ingredient("Onion", {100, 1500});
    Cookable* garlic = k.Ingredient("Garlic", {300, 1500});
    Draggable* held = onion->GetComponent<Draggable>();
    // The last argument tells the fingers apart; finger 0 takes the onion and keeps it until it
    // lifts.
    Input::PressPointer({100, 1500}, 0);
    k.run.Step();
    Input::MovePointer({200, 1300}, 0);
    k.run.Step();
    // A second finger on the held onion, then on the garlic, takes neither and moves nothing.
    Input::PressPointer({200, 1300}, 1);
    k.run.Step();
    Input::MovePointer({800, 1700}, 1);
    k.run.Step();
    Input::ReleasePointer({800, 1700}, 1);
    Input::PressPointer({300, 1500}, 2);
    k.run.Step();
    Input::ReleasePointer({300, 1500}, 2);
    k.run.Step();
    EXPECT_TRUE(held->Grabbed());
    EXPECT_EQ(onion->GetTransform().Position(), (Vec2{200, 1300}));
    // An item takes only a first touch: finger 2 hit the free garlic, yet cannot grab it while
    // finger 0 is down.
    EXPECT_FALSE(garlic->GetComponent<Draggable>()->Grabbed());
    EXPECT_FALSE(k.run.Logged("Grabbed item: Garlic"));
    EXPECT_FALSE(k.run.Logged("Not colliding with anything"));
    // The first finger still carries it into the pot.
    Input::MovePointer({560, 620}, 0);
    k.run.Step();
    Input::ReleasePointer({560, 620}, 0);
    k.run.Step();
    ASSERT_EQ(k.cookware->CookableIngredients.size(), 1u);
    EXPECT_FALSE(held->Grabbed());
}

TEST(DragAndDrop, TheItemStaysWithItsFingerWhenTheOtherOneLiftsAndGoesBackWhenItsTouchIsCancelled) {
    KitchenScene k;
    Cookable* onion = k.Ingredient("Onion", {100, 1500});
    Input::PressPointer({900, 1800}, 1);  // a finger already down elsewhere, on nothing
    k.run.Step();
    Input::PressPointer({100, 1500}, 0);
    k.run.Step();
    EXPECT_FALSE(onion->GetComponent<Draggable>()->Grabbed());  // not the first touch on the screen
    // Both fingers lift, since the next press must again be the only one on the screen to grab
    // anything.
    Input::ReleasePointer({100, 1500}, 0);
    Input::ReleasePointer({900, 1800}, 1);
    k.run.Step();

    Input::PressPointer({100, 1500}, 0);
    k.run.Step();
    Input::PressPointer({900, 1800}, 1);
    k.run.Step();
    Input::MovePointer({400, 1200}, 0);
    Input::MovePointer({700, 1000}, 1);
    k.run.Step();
    Input::ReleasePointer({700, 1000}, 1);
    // Finger 1 lifting does not end the drag; the onion goes on to finger 0's next place, {450,
    // 1250}.
    k.run.Step();
    Input::MovePointer({450, 1250}, 0);
    k.run.Step();
    EXPECT_EQ(onion->GetTransform().Position(), (Vec2{450, 1250}));
    // The system takes the touch away: the onion is let go where no cookware is, and goes back.
    Input::CancelPointer({450, 1250}, 0);
    k.run.Step();
    EXPECT_FALSE(onion->GetComponent<Draggable>()->Grabbed());
    EXPECT_TRUE(k.run.Logged("Not colliding with anything"));
    EXPECT_EQ(onion->GetTransform().Position(), (Vec2{100, 1500}));
}

}  // namespace
}  // namespace simmer::kitchen_test
