// The tap-to-walk street: facing, walking within bounds, the following camera,
// and people who offer to talk when the character comes near.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/EngineSystems.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestRun.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/GameTypes.h"
#include "game/worldmap/CameraFollow.h"
#include "game/worldmap/Direction.h"
#include "game/worldmap/InteractiveObject.h"
#include "game/worldmap/PlayerAdventureController.h"
#include "game/worldmap/WorldMapTypes.h"
#include "tests/game/SceneBuilding.h"

namespace simmer {
namespace {

// Walks a character along a street by taps and checks where it stands, which way it faces, where
// the camera goes and when a person offers to talk. Street builds the scene most of the tests
// share and runs one frame; the direction test and the camera offset test build smaller ones. Tap
// turns a world point into a pixel through the camera, the press gives the walker its target, and
// later frames move the hero with the camera behind it. The vendor's events are gathered in
// `heard` in the order they come.
TEST(Direction, TurnsTowardsWhereTheCharacterGoes) {
    struct Case {
        const char* what;
        bool facingRight;
        float target;  // the character stands at x 100
        bool facesRight;
    };
    // The last two rows settle what an equal x does: a target at 100, the character's own place,
    // makes it turn round whichever way it faced.
    const std::vector<Case> cases = {
        {"right of it, facing right: stays", true, 300, true},
        {"left of it, facing right: turns", true, -50, false},
        {"left of it, facing left: stays", false, -50, false},
        {"right of it, facing left: turns", false, 300, true},
        {"right at it, facing right: turns round", true, 100, false},
        {"right at it, facing left: turns round", false, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TestRun run{InstallEngineSystems};
        RegisterGameTypes();
        SceneObject* o = run.NewScene().CreateObject("Hero");
        o->transform.SetPosition({100, 0});
        // The sign of x has to agree with FacingRight from the start. Sizes of 2 and 3 show that a
        // turn flips that sign and keeps both magnitudes; a turn that simply set x to 1 or -1
        // would fail.
        o->transform.SetLocalScale({c.facingRight ? 2.0f : -2.0f, 3});
        auto* direction = o->AddComponent<Direction>();
        direction->FacingRight = c.facingRight;
        run.Step();
        direction->CheckDirection(c.target);
        EXPECT_EQ(direction->FacingRight, c.facesRight);
        EXPECT_EQ(o->transform.LocalScale(), Vec2(c.facesRight ? 2.0f : -2.0f, 3));
    }
}

// Both transitions start from any state and depend on isMoving alone, so that one flag decides
// between walking and standing.
constexpr const char* kWalkerController = R"({
  "parameters": [ { "name": "isMoving", "type": "bool" } ],
  "layers": [ { "states": [ { "name": "Idle" }, { "name": "Walk" } ],
    "fromAny": [ { "to": "Walk", "conditions": [ { "parameter": "isMoving", "equals": true } ] },
                  { "to": "Idle", "conditions": [ { "parameter": "isMoving", "equals": false } ] } ] } ]
})";

// A street from x -1500 to 1500 with ground to tap on, a camera following the
// hero within -1000 and 1000, and a vendor to talk to at x 900.
struct Street {
    std::vector<std::string> heard;  // outlives the run: its teardown ends the contacts too
    testing::TestRun run{InstallEngineSystems};
    Camera* camera = nullptr;
    SceneObject* hero = nullptr;
    PlayerAdventureController* walker = nullptr;
    Animator* animator = nullptr;
    InteractiveObject* vendor = nullptr;
    Canvas* talk = nullptr;

    explicit Street(float startX = 0) {
        RegisterGameTypes();
        auto* controller = dynamic_cast<AnimationController*>(
            AssetDatabase::LoadText("Walker", kWalkerController, "Walker.controller.json"));
        testing::LoadBuiltScene(run, "Street", [&](Scene& s) {
            SceneObject* ground = s.CreateObject("Ground");
            // Centred on the origin, the ground spans x -1500 to 1500 and y -600 to 600. The hero
            // at y -300 stands inside it, which a trigger allows without pushing it out.
            ground->AddComponent<BoxCollider2D>()->size = {3000, 1200};
            ground->GetComponent<BoxCollider2D>()->isTrigger = true;

            hero = s.CreateObject("Hero");
            // The vendor reacts to this layer; a body left on the default layer does not bring up
            // its offer.
            hero->layer = kCharacterLayer;
            hero->transform.SetPosition({startX, -300});
            hero->AddComponent<CircleCollider2D>()->radius = 40;
            hero->AddComponent<Direction>();
            animator = hero->AddComponent<Animator>();
            animator->controller = controller;
            walker = hero->AddComponent<PlayerAdventureController>();
            walker->Speed = 500;
            walker->LayerMask = 1;
            walker->minX = -1500;
            walker->maxX = 1500;

            SceneObject* cameraObject = s.CreateObject("Camera");
            // Camera and hero start at the same x, so the sideways offset CameraFollow keeps is 0
            // and the camera stays right over the hero between its bounds.
            cameraObject->transform.SetPosition({startX, 0});
            camera = cameraObject->AddComponent<Camera>();
            walker->MainCamera = camera;
            auto* follow = cameraObject->AddComponent<CameraFollow>();
            follow->player = hero;
            follow->minX = -1000;
            follow->maxX = 1000;

            SceneObject* person = s.CreateObject("Vendor");
            person->transform.SetPosition({900, -300});
            // The box spans x 750 to 1050, so the hero's circle of radius 40 reaches it once the
            // hero is past x 710.
            person->AddComponent<BoxCollider2D>()->size = {300, 300};
            person->GetComponent<BoxCollider2D>()->isTrigger = true;
            person->layer = 2;  // not a tap target: taps there fall through to the ground
            vendor = person->AddComponent<InteractiveObject>();
            SceneObject* talkObject = s.CreateObject("TalkCanvas");
            talk = talkObject->AddComponent<Canvas>();
            vendor->canvas = talk;
            vendor->OnNPCCollision.AddListener([this] { heard.push_back("near"); });
            vendor->OnNPCExit.AddListener([this] { heard.push_back("gone"); });
            vendor->OnInteract.AddListener([this] { heard.push_back("talk"); });
        });
        run.Step();
    }

    float X() const { return hero->transform.Position().x; }
    bool Moving() const { return animator->GetBool("isMoving"); }
    // A tap at a world point, through the camera as it stands.
    void Tap(Vec2 world) {
        // Worked out anew for each tap, because the camera moves with the hero. The release uses
        // the same pixel as the press, even if the camera has moved in the frame between.
        const Vec2 screen = camera->WorldToScreen(world);
        Input::PressPointer(screen);
        run.Step();
        Input::ReleasePointer(screen);
        run.Step();
    }
};

TEST(TapToWalk, ATapToTheLeftTurnsTheCharacterAndWalksItThereAtItsSpeed) {
    Street street;
    ASSERT_EQ(street.X(), 0);
    street.Tap({-400, -200});
    EXPECT_FALSE(street.hero->GetComponent<Direction>()->FacingRight);
    EXPECT_LT(street.hero->transform.LocalScale().x, 0);
    EXPECT_TRUE(street.Moving());
    EXPECT_EQ(street.walker->TargetPosition(), Vec2(-400, -200));
    // 400 units at 500 a second: under a second; only x changes.
    street.run.RunFor(0.5);
    // Half a second gives 250 units, and the two frames inside Tap can add up to 17 more at 500 /
    // 60, or 8.3, a frame; hence the tolerance of 20.
    EXPECT_NEAR(street.X(), -250, 20);
    EXPECT_TRUE(street.Moving());
    street.run.RunFor(0.5);
    // The last step ends on the target instead of passing it, so an exact comparison holds.
    EXPECT_EQ(street.X(), -400);
    EXPECT_EQ(street.hero->transform.Position().y, -300);
    EXPECT_FALSE(street.Moving());
}

TEST(TapToWalk, BeforeAnyTapTheCharacterWalksToTheOriginByItself) {
    Street street(600);
    // 600 units at 500 a second take 1.2 seconds. A Street that starts elsewhere than x 0
    // therefore has its hero moving towards 0 until a tap gives it another target.
    street.run.RunFor(2);
    EXPECT_EQ(street.X(), 0);
    EXPECT_FALSE(street.Moving());
}

TEST(TapToWalk, ATapBeyondTheBoundsWalksToTheBoundAndStopsThere) {
    Street street(1200);
    // The tap at 1450 still lands on the ground, which ends at 1500, so it is the walker's own
    // bound that stops the hero. 1300 is about 0.2 second away, which leaves most of the second to
    // show that the walking has ended.
    street.hero->GetComponent<PlayerAdventureController>()->maxX = 1300;
    street.Tap({1450, -300});
    street.run.RunFor(1);
    EXPECT_EQ(street.X(), 1300);
    EXPECT_FALSE(street.Moving()) << "it does not walk on the spot against the bound";
}

TEST(TapToWalk, TapsWaitWhileActionIsDisabledAndSkipControlsAndEmptyPlaces) {
    Street street;
    street.walker->DisableAction();
    street.Tap({-400, -300});
    street.run.RunFor(1);
    EXPECT_EQ(street.X(), 0);
    street.walker->EnableAction();
    street.Tap({0, 800});  // above the ground: nothing to walk to
    street.run.RunFor(1);
    EXPECT_EQ(street.X(), 0);

    // A control over the ground takes the press itself.
    Scene& overlay = street.run.NewScene("Hud");
    SceneObject* hud = overlay.CreateObject("Hud");
    hud->AddComponent<Canvas>();
    SceneObject* button = overlay.CreateObject("Button", hud);
    auto* rect = button->AddComponent<UiRect>();
    // The hero has not moved, so the camera is over the origin and the world point (-300, -100)
    // lies at the button's middle. There is ground beneath it, so a press that got through would
    // start a walk.
    rect->offset = {-300, -100};
    rect->size = {200, 200};
    button->AddComponent<Image>();
    street.Tap({-300, -100});
    street.run.RunFor(1);
    EXPECT_EQ(street.X(), 0);
}

// Held mid-walk (a conversation opens), the character stops where it is and
// stays there; freed again, it waits for the next tap.
TEST(TapToWalk, HeldMidWalkTheCharacterStopsWhereItIs) {
    Street street;
    street.Tap({-1000, -300});
    street.run.RunFor(0.5);
    const float held = street.X();
    // These two guards make sure a real walk is interrupted: half a second in, the hero is at
    // about -260, well clear of both its start and its target.
    ASSERT_LT(held, -100);
    ASSERT_GT(held, -900);
    street.walker->DisableAction();
    street.run.RunFor(0.1);
    // Compared without tolerance, since not even one more step may follow the hold.
    EXPECT_EQ(street.X(), held);
    EXPECT_FALSE(street.Moving());
    street.run.RunFor(2);
    EXPECT_EQ(street.X(), held);
    street.walker->EnableAction();
    street.run.RunFor(1);
    // The hold has dropped the old target at -1000; had it been kept, the hero would have gone
    // some 500 units further in this second.
    EXPECT_EQ(street.X(), held);
    street.Tap({-1000, -300});
    street.run.RunFor(2);
    EXPECT_EQ(street.X(), -1000);
}

TEST(CameraFollow, KeepsToThePlayerWithinItsBoundsAtHeightZero) {
    Street street;
    struct Case {
        float x, y;
        float cameraX;
    };
    for (const Case& c : std::vector<Case>{{0, -300, 0}, {700, 400, 700}, {-1200, -300, -1000}, {1500, 900, 1000}}) {
        SCOPED_TRACE(c.x);
        street.walker->DisableAction();
        street.hero->transform.SetPosition({c.x, c.y});
        // A frame of zero length lets the camera follow while movement that depends on time stands
        // still. With action disabled as well, the walker does not draw the hero back towards the
        // origin.
        street.run.engine().Step(0.0f);
        EXPECT_EQ(street.camera->GetTransform().Position(), Vec2(c.cameraX, 0));
    }
}

TEST(CameraFollow, KeepsTheSidewaysOffsetItStartedWith) {
    testing::TestRun run{InstallEngineSystems};
    RegisterGameTypes();
    CameraFollow* follow = nullptr;
    SceneObject* hero = nullptr;
    testing::LoadBuiltScene(run, "Offset", [&](Scene& s) {
        hero = s.CreateObject("Hero");
        hero->transform.SetPosition({100, -300});
        SceneObject* cameraObject = s.CreateObject("Camera");
        cameraObject->transform.SetPosition({250, 40});
        follow = cameraObject->AddComponent<CameraFollow>();
        follow->player = hero;
        follow->minX = -500;
        follow->maxX = 500;
    });
    run.Step();
    // Camera minus hero: 250 - 100 = 150 and 40 - (-300) = 340. Of the two, x alone is used
    // afterwards: the hero at 300 puts the camera at 450, inside its bounds, while its y goes to
    // 0.
    EXPECT_EQ(follow->offset, Vec2(150, 340));
    hero->transform.SetPosition({300, 0});
    run.Step();
    EXPECT_EQ(follow->GetTransform().Position(), Vec2(450, 0));
}

TEST(InteractiveObject, OffersToTalkWhileTheCharacterIsNear) {
    Street street(500);
    EXPECT_FALSE(street.talk->Enabled()) << "hidden from the start";
    street.Tap({900, -300});
    ASSERT_TRUE(street.run.RunUntil([&] { return street.talk->Enabled(); }, 3));
    EXPECT_EQ(street.heard, std::vector<std::string>{"near"});
    street.vendor->Talk();
    street.Tap({400, -300});
    ASSERT_TRUE(street.run.RunUntil([&] { return !street.talk->Enabled(); }, 3));
    EXPECT_EQ(street.heard, (std::vector<std::string>{"near", "talk", "gone"}));

    // Only the walking characters' layer counts.
    street.run.RunFor(2);
    SceneObject* cart = street.hero->GetScene().CreateObject("Cart");
    cart->transform.SetPosition({900, -300});
    cart->AddComponent<CircleCollider2D>()->radius = 40;
    street.run.Step(5);
    EXPECT_FALSE(street.talk->Enabled());
    EXPECT_EQ(street.heard.size(), 3u);
}

}  // namespace
}  // namespace simmer
