/*
 * Drives the stove knob, flame, pan, lid, steam and three cooking objectives through real scene
 * frames, and checks what they announce, log and show. The fixtures build on one another:
 * StoveScene adds a knob whose slider feeds the stove controller, HeatStep adds an objective under
 * a manager, and CookingStep adds a carrot and a lid, while LidScene is a separate branch with a
 * draggable lid. A knob move travels from the slider's value to the stove's setting, then as an
 * announcement to whatever listens. Objectives are built under an inactive root, so their fields
 * and listeners must be set before the root is activated. Time passes only when a test steps or
 * runs the scene, so most checks follow a step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Image.h"
#include "game/hud/Timeskip.h"
#include "game/input/SwipeData.h"
#include "game/kitchen/EffectsHandler.h"
#include "game/kitchen/FlameAnimationController.h"
#include "game/kitchen/IngredientStateController.h"
#include "game/kitchen/Lid.h"
#include "game/kitchen/LidHandler.h"
#include "game/kitchen/PanAnimationController.h"
#include "game/kitchen/PotSteam.h"
#include "game/kitchen/StoveController.h"
#include "game/objectives/AdjustHeatObjective.h"
#include "game/objectives/CoverCookwareObjective.h"
#include "game/objectives/TurnOffHeatWhenCookedObjective.h"
#include "tests/game/KitchenFixture.h"

namespace simmer::kitchen_test {
namespace {

using hud_test::LoadController;
using hud_test::ManualObjective;

// "Blinking" drives no transition here: the controller has a single state, and the tests read the
// parameter itself through HeatStep::Blinking. The parameter still has to be declared so that
// there is something to set and read.
constexpr const char* kKnobController = R"({
  "parameters": [ { "name": "Blinking", "type": "bool" } ],
  "layers": [ { "states": [ { "name": "Still" } ] } ]
})";

// Shared by the flame and by the carrot's picture, as both write an integer called "State". With
// one state and no transitions, what the tests can observe on the animator is the number, not a
// change of state.
constexpr const char* kStateController = R"({
  "parameters": [ { "name": "State", "type": "int" } ],
  "layers": [ { "states": [ { "name": "Shown" } ] } ]
})";

// Each trigger leads from whatever state is current to the state of the same name. No transition
// leads back to "Still", so the last flip stays the current state; the pan test depends on this to
// show that an invalid swipe changed nothing.
constexpr const char* kPanController = R"({
  "parameters": [ { "name": "FlipLeft", "type": "trigger" }, { "name": "FlipRight", "type": "trigger" },
                  { "name": "FlipUp", "type": "trigger" }, { "name": "FlipDown", "type": "trigger" } ],
  "layers": [ { "states": [ { "name": "Still" }, { "name": "FlipLeft" }, { "name": "FlipRight" },
                            { "name": "FlipUp" }, { "name": "FlipDown" } ],
    "fromAny": [
      { "to": "FlipLeft", "conditions": [ { "parameter": "FlipLeft" } ] },
      { "to": "FlipRight", "conditions": [ { "parameter": "FlipRight" } ] },
      { "to": "FlipUp", "conditions": [ { "parameter": "FlipUp" } ] },
      { "to": "FlipDown", "conditions": [ { "parameter": "FlipDown" } ] } ] } ]
})";

// Lands at 0.1 s and lifts at 0.3 s.
constexpr const char* kLidController = R"({
  "clips": [ { "name": "OnAndOff", "length": 0.5, "events": [
      { "time": 0.1, "method": "InvokeLidOn", "component": "Lid" },
      { "time": 0.3, "method": "InvokeOnLidOff", "component": "Lid" } ] } ],
  "layers": [ { "states": [ { "name": "OnAndOff", "clip": "OnAndOff" } ] } ]
})";

// A kitchen with a stove knob under its Equipment: slider, stove controller and
// a knob animator with "Blinking"; the slider's changes reach the stove.
struct StoveScene : KitchenScene {
    // Built by a member initializer, after the KitchenScene base has supplied the scene and canvas
    // and before the constructor body parents the knob to it.
    SceneObject* equipment = UiObject(scene, "Equipment", canvas);
    SceneObject* knob = nullptr;
    Slider* slider = nullptr;
    StoveController* stove = nullptr;
    Animator* knobAnimator = nullptr;
    // Settings in the order the stove raised them, including one raised while the scene starts up,
    // because the listener is attached before the knob is activated.
    std::vector<HeatSetting> announced;

    // Assembles the knob while it is inactive and activates it last, so the stove starts with its
    // bands, start setting, slider value and listeners already in place. Activating it earlier
    // would let it start on defaults and miss the faulty values some tests pass in. The closing
    // step gives it a first frame.
    explicit StoveScene(float maxLow = StoveController::kDefaultMaxLow,
                        float maxMedium = StoveController::kDefaultMaxMedium, float startValue = 0,
                        HeatSetting startSetting = HeatSetting::Off) {
        // The kitchen's Equipment is where the heat objectives look for a stove. Tests that need a
        // kitchen without one set this back to null, although the knob object itself stays in the
        // scene.
        SingletonManager::GetInstance<Kitchen>()->Equipment = equipment;
        auto* room = equipment->GetComponent<UiRect>();
        // Anchored to opposite corners with no extra size, the equipment covers the whole canvas.
        room->anchorFrom = {0, 0};
        room->anchorTo = {1, 1};
        room->size = {0, 0};
        knob = UiObject(scene, "Knob", equipment);
        knob->SetActive(false);
        Place(knob, {540, 200}, {600, 120});
        slider = knob->AddComponent<Slider>();
        // As authored: a value past the range is not clamped until it is next set.
        slider->maxValue = std::max(1.0f, startValue);
        // Set before the stove exists and before the slider's listener is bound, so a starting
        // value is not delivered as a turn of the knob. With 1.5 the range is first widened to
        // 1.5, the value is stored, and narrowing the range to 1 on the next line leaves it
        // outside.
        slider->SetValue(startValue);
        slider->maxValue = 1;
        stove = knob->AddComponent<StoveController>();
        stove->maxLow = maxLow;
        stove->maxMedium = maxMedium;
        stove->startHeatSetting = startSetting;
        knobAnimator = knob->AddComponent<Animator>();
        knobAnimator->SetController(LoadController("Knob", kKnobController));
        // This binding is what makes a slider change reach the stove, whether it comes from a
        // test, a drag or MoveKnobTo. The next listener then records the result, one link further
        // along.
        slider->onValueChanged.AddListener(stove, &StoveController::UpdateStoveSetting);
        stove->OnStoveSettingChanged.AddListener([this](HeatSetting h) { announced.push_back(h); });
        knob->SetActive(true);
        run.Step();
    }
};

// The table sits on both sides of every boundary: 0 is Off and 0.0001 is Low, 0.3 is Low and
// 0.3001 is Medium, 0.7 is Medium and 0.7001 is High. Values below 0 or above 1 fall into the
// outermost settings, Off and High.
TEST(StoveController, SliderValuesFallInTheirBandsWithEachUpperBoundInside) {
    StoveScene s;
    struct Case {
        float value;
        HeatSetting setting;
    };
    for (const Case& c : {Case{-0.5f, HeatSetting::Off}, Case{0, HeatSetting::Off}, Case{0.0001f, HeatSetting::Low},
                          Case{StoveController::lowSettingValue, HeatSetting::Low}, Case{0.3f, HeatSetting::Low},
                          Case{0.3001f, HeatSetting::Medium}, Case{StoveController::mediumSettingValue, HeatSetting::Medium},
                          Case{0.7f, HeatSetting::Medium}, Case{0.7001f, HeatSetting::High},
                          Case{StoveController::highSettingValue, HeatSetting::High}, Case{1, HeatSetting::High},
                          Case{1.5f, HeatSetting::High}}) {
        // SettingOf is checked first as a plain mapping from value to setting; the two lines after
        // it check that an update stores the same answer as the current setting.
        EXPECT_EQ(s.stove->SettingOf(c.value), c.setting) << c.value;
        s.stove->UpdateStoveSetting(c.value);
        EXPECT_EQ(s.stove->CurrentHeatSetting, c.setting) << c.value;
    }
    // The values code sets come back as their settings.
    for (HeatSetting h : {HeatSetting::Low, HeatSetting::Medium, HeatSetting::High, HeatSetting::Off}) {
        // The loop above ended on High, so starting with Low and finishing with Off makes every
        // call here a real change. Both ends are checked: the stove's setting and the slider value
        // that stands for it.
        s.stove->MoveKnobTo(h);
        EXPECT_EQ(s.stove->CurrentHeatSetting, h);
        EXPECT_FLOAT_EQ(s.slider->Value(), StoveController::SliderValueOf(h));
    }
    EXPECT_FLOAT_EQ(StoveController::SliderValueOf(HeatSetting::Off), 0);
}

// Follows one growing list of announcements. Moving from 0.1 to 0.25 stays inside Low and adds
// nothing, while 0.35, 0.9 and the move back to Medium each cross a band and add one entry, which
// makes four.
TEST(StoveController, AnnouncesOnlyAChangeOfSetting) {
    StoveScene s;
    s.slider->SetValue(0.1f);
    EXPECT_EQ(s.announced, std::vector<HeatSetting>{HeatSetting::Low});
    s.slider->SetValue(0.25f);  // still Low
    EXPECT_EQ(s.announced.size(), 1u);
    s.slider->SetValue(0.35f);
    EXPECT_EQ(s.announced, (std::vector<HeatSetting>{HeatSetting::Low, HeatSetting::Medium}));
    // Set from code while on another setting: announced through the slider binding.
    s.slider->SetValue(0.9f);
    s.stove->MoveKnobTo(HeatSetting::Medium);
    EXPECT_EQ(s.announced,
              (std::vector<HeatSetting>{HeatSetting::Low, HeatSetting::Medium, HeatSetting::High, HeatSetting::Medium}));
    s.stove->MoveKnobTo(HeatSetting::Medium);  // already there
    EXPECT_EQ(s.announced.size(), 4u);
    // Assigning the setting directly raises nothing.
    s.stove->CurrentHeatSetting = HeatSetting::Off;
    EXPECT_EQ(s.announced.size(), 4u);
}

// Two cases have bad bands and two a bad starting value. Bands of 0.1 and 0.7 are in the right
// order but still refused, since the knob's own value for Low, 0.18, would lie above 0.1 and read
// as Medium. Whatever the case, one error is logged and the knob ends up at 0 and Off.
TEST(StoveController, BadBandsAndAKnobStartedOnAreReportedOnceAndStayPlayable) {
    struct Case {
        float maxLow, maxMedium, start;
        std::string error;
    };
    for (const Case& c :
         {Case{0.8f, 0.5f, 0, "Knob: maxLow 0.8 lies above maxMedium 0.5; the default bands are used"},
          Case{0.1f, 0.7f, 0,
               "Knob: the bands (maxLow 0.1, maxMedium 0.7) do not hold the knob's set values 0.18, 0.674, 0.985; the "
               "default bands are used"},
          Case{0.3f, 0.7f, 0.5f, "Knob: the knob starts at 0.5, not at Off; it is put back to Off"},
          Case{0.3f, 0.7f, 1.5f, "Knob: the knob's value 1.5 lies outside its range 0 to 1; it is put back to Off"}}) {
        StoveScene s(c.maxLow, c.maxMedium, c.start);
        // The error is logged while the scene is being constructed, and the run object does not
        // exist before that, so the expectation can be registered only afterwards.
        s.run.ExpectError(c.error);
        EXPECT_EQ(s.run.ErrorLines(), std::vector<std::string>{c.error});
        EXPECT_FLOAT_EQ(s.slider->Value(), 0);
        EXPECT_EQ(s.stove->CurrentHeatSetting, HeatSetting::Off);
        // Every setting can still be reached by the knob's set values.
        s.stove->MoveKnobTo(HeatSetting::Low);
        EXPECT_EQ(s.stove->CurrentHeatSetting, HeatSetting::Low);
        s.stove->MoveKnobTo(HeatSetting::Medium);
        EXPECT_EQ(s.stove->CurrentHeatSetting, HeatSetting::Medium);
        // Further frames would expose a check that runs on each update instead of once.
        s.run.Step(3);
        EXPECT_EQ(s.run.ErrorLines().size(), 1u) << "reported once";
    }
}

// A step that goes on from one that left the heat on starts with the knob
// there, announced as a turn of the knob is (the flame and the pot follow).
TEST(StoveController, StartsOnTheSettingAStepGoesOnWith) {
    for (HeatSetting setting : {HeatSetting::Low, HeatSetting::Medium, HeatSetting::High}) {
        SCOPED_TRACE(static_cast<int>(setting));
        // The bands are spelled out as their defaults because the start setting is the fourth
        // parameter. The slider still starts at 0, so the value checked next shows that the stove
        // moved the knob itself.
        StoveScene s(StoveController::kDefaultMaxLow, StoveController::kDefaultMaxMedium, 0, setting);
        EXPECT_FLOAT_EQ(s.slider->Value(), StoveController::SliderValueOf(setting));
        EXPECT_EQ(s.stove->CurrentHeatSetting, setting);
        // Comparing the whole list also rules out a second announcement, which could come from
        // moving the slider at the start and then announcing the setting separately.
        EXPECT_EQ(s.announced, std::vector<HeatSetting>{setting});
    }
}

// Whatever plays it (a lid put on, the water on the boil), the steam over a
// pot rises only while the stove is on; in a kitchen without a stove it is
// left as it is played.
TEST(PotSteam, RisesOnlyWhileTheStoveIsOn) {
    StoveScene s;
    SceneObject* o = UiObject(s.scene, "Steam", s.canvas);
    auto* steam = o->AddComponent<ParticleEffect>();
    // Looping keeps the effect from running out by itself, so when it is found stopped below, the
    // heat is the reason.
    steam->loop = true;
    o->AddComponent<PotSteam>();
    s.run.Step();
    s.stove->MoveKnobTo(HeatSetting::Medium);
    steam->Play();
    s.run.Step(3);
    EXPECT_TRUE(steam->IsPlaying());
    s.stove->MoveKnobTo(HeatSetting::Off);
    s.run.Step();
    EXPECT_FALSE(steam->IsPlaying()) << "the heat went off";
    steam->Play();
    s.run.Step();
    EXPECT_FALSE(steam->IsPlaying()) << "played with the heat off";
    s.stove->MoveKnobTo(HeatSetting::High);
    steam->Play();
    s.run.Step(3);
    EXPECT_TRUE(steam->IsPlaying());

    // Cleared before the second steam object is created, so that one finds no stove. The first
    // stove is still in the scene and is turned off below, which shows that steam depends on the
    // kitchen's Equipment and not on any stove that happens to exist.
    SingletonManager::GetInstance<Kitchen>()->Equipment = nullptr;
    SceneObject* other = UiObject(s.scene, "OtherSteam", s.canvas);
    auto* unheated = other->AddComponent<ParticleEffect>();
    other->AddComponent<PotSteam>();
    s.stove->MoveKnobTo(HeatSetting::Off);
    unheated->Play();
    s.run.Step(3);
    EXPECT_TRUE(unheated->IsPlaying()) << "no stove: left as played";
}

// Checks two outputs together: the image is enabled for a lit flame and disabled for Off, and the
// animator's "State" carries the setting as a number, 3 for High and 1 for Low. The image is
// already hidden after the first frame, before any update arrives.
TEST(FlameAnimationController, HiddenWhileOffAndShowsTheSettingOtherwise) {
    KitchenScene s;
    SceneObject* flame = hud_test::UiObject(s.scene, "Flame", s.canvas);
    auto* image = flame->AddComponent<Image>();
    auto* animator = flame->AddComponent<Animator>();
    animator->SetController(LoadController("Flame", kStateController));
    auto* controller = flame->AddComponent<FlameAnimationController>();
    s.run.Step();
    EXPECT_FALSE(image->Enabled());
    controller->UpdateFlame(HeatSetting::Off);
    EXPECT_FALSE(image->Enabled());
    controller->UpdateFlame(HeatSetting::High);
    EXPECT_TRUE(image->Enabled());
    EXPECT_EQ(animator->GetInteger("State"), 3);
    controller->UpdateFlame(HeatSetting::Low);
    EXPECT_EQ(animator->GetInteger("State"), 1);
    controller->UpdateFlame(HeatSetting::Off);
    EXPECT_FALSE(image->Enabled());
    // The number is written for Off as well, though the picture is hidden, so the animator does
    // not keep the previous setting.
    EXPECT_EQ(animator->GetInteger("State"), 0);
}

// Runs the four straight directions first and then three that must be refused. Down comes last
// among the valid ones, so "FlipDown" is the state expected to survive every refused swipe;
// reordering the table means changing that expectation.
TEST(PanAnimationController, FlipsTheWayOfAStraightSwipeOnly) {
    KitchenScene s;
    SceneObject* pan = hud_test::UiObject(s.scene, "Pan", s.canvas);
    auto* animator = pan->AddComponent<Animator>();
    animator->SetController(LoadController("Pan", kPanController));
    auto* controller = pan->AddComponent<PanAnimationController>();
    s.run.Step();
    struct Case {
        SwipeDirection direction;
        std::string state;
    };
    for (const Case& c : {Case{SwipeDirection::Left, "FlipLeft"}, Case{SwipeDirection::Up, "FlipUp"},
                          Case{SwipeDirection::Right, "FlipRight"}, Case{SwipeDirection::Down, "FlipDown"}}) {
        SwipeData swipe;
        swipe.Direction = c.direction;
        controller->FlipPan(swipe);
        s.run.Step();
        EXPECT_EQ(animator->CurrentStateName(), c.state);
    }
    // Having no direction counts as invalid just like a diagonal does. Each refused call logs its
    // own error, unlike the errors elsewhere in these tests that are reported once, hence the
    // count of three.
    for (SwipeDirection d : {SwipeDirection::None, SwipeDirection::LeftUp, SwipeDirection::RightDown}) {
        s.run.ExpectError("Pan: Not a valid direction");
        SwipeData swipe;
        swipe.Direction = d;
        controller->FlipPan(swipe);
        s.run.Step();
        EXPECT_EQ(animator->CurrentStateName(), "FlipDown") << "no flip played";
    }
    EXPECT_EQ(s.run.CountLogged("Pan: Not a valid direction"), 3u);
}

// A pot with a lid position near its top, and a draggable lid on the counter.
struct LidScene : KitchenScene {
    SceneObject* lidObject = UiObject(scene, "PotLid", canvas);
    LidHandler* lid = nullptr;
    AudioSource* audio = nullptr;
    AudioClip onClip;
    AudioClip offClip;
    std::vector<std::string> order;  // events and log lines as they came

    // Without a lid position the cookware is left as the kitchen built it, for the test in which
    // the lid has no place to settle. The handler's clips and listeners are set before the first
    // step.
    explicit LidScene(bool withLidPosition = true) {
        if (withLidPosition) {
            SceneObject* place = UiObject(scene, "LidPosition", &cookware->Owner());
            auto* rect = place->GetComponent<UiRect>();
            rect->offset = {0, 100};
            rect->size = {10, 10};
            cookware->SetLidPosition(rect);
        }
        Place(lidObject, {200, 1500}, {300, 120});
        lidObject->AddComponent<Image>();
        lidObject->AddComponent<BoxCollider2D>();
        lidObject->AddComponent<Draggable>();
        audio = lidObject->AddComponent<AudioSource>();
        lid = lidObject->AddComponent<LidHandler>();
        lid->lidOnSfx = &onClip;
        lid->lidOffSfx = &offClip;
        lid->OnCoverCookware.AddListener([this] { order.push_back("cover"); });
        lid->OnTakeOffCookware.AddListener([this] { order.push_back("take off"); });
        run.Step();
    }
    // The scene goes after `order`: its teardown must not report into it.
    ~LidScene() {
        // Both listeners write to `order` through `this`, and members of this struct are destroyed
        // before the base that holds the scene. A further listener that records into a member here
        // needs the same removal.
        lid->OnCoverCookware.RemoveAllListeners();
        lid->OnTakeOffCookware.RemoveAllListeners();
    }
};

TEST(LidHandler, CoversWhenLetGoOnTheCookwareAndUncoversWhenMovedOff) {
    LidScene s;
    const Vec2 counter{200, 1500};
    // Let go over the pot but not on the lid position, so the position checked below proves that
    // the lid was moved to its place. With no lid position it would stay at exactly (560, 640), as
    // a later test shows.
    s.Drag(counter, {560, 640});
    EXPECT_TRUE(s.lid->IsCoveringCookware);
    EXPECT_EQ(s.order, std::vector<std::string>{"cover"});
    EXPECT_TRUE(s.run.Logged("Lid - Covering cookware"));
    // It settles on the lid position and can no longer be grabbed.
    EXPECT_EQ(s.lidObject->transform.Position(), s.cookware->LidPosition()->GetTransform().Position());
    EXPECT_FALSE(s.lidObject->GetComponent<Image>()->pointerTarget);
    EXPECT_EQ(s.audio->LastPlayed(), &s.offClip);  // crosswise: covering plays the "off" clip
    // Moved off the pot (as its animation does): uncovered, once.
    s.lidObject->transform.SetPosition({200, 1600});
    // Three frames away from the pot must still give one "take off" event and one log line:
    // uncovering answers the moment of leaving, not every frame spent apart.
    s.run.Step(3);
    EXPECT_FALSE(s.lid->IsCoveringCookware);
    EXPECT_EQ(s.order, (std::vector<std::string>{"cover", "take off"}));
    EXPECT_EQ(s.audio->LastPlayed(), &s.onClip);
    EXPECT_EQ(s.run.CountLogged("Lid - off"), 1u);
    EXPECT_LT(s.run.IndexOf("Lid - Covering cookware"), s.run.IndexOf("Lid - off"));
    // Enabled again, it can be grabbed again.
    s.lid->SetEnabled(false);
    // Covering switched off the image's pointer target so the lid could not be grabbed. Disabling
    // and enabling the handler is the way back.
    s.lid->SetEnabled(true);
    EXPECT_TRUE(s.lidObject->GetComponent<Image>()->pointerTarget);
}

TEST(LidHandler, ACoveringLidStaysCoveringWhileAnotherItemIsDraggedThroughIt) {
    LidScene s;
    s.Drag({200, 1500}, {560, 640});
    ASSERT_TRUE(s.lid->IsCoveringCookware);
    // Kept to compare exactly at the end, since the lid must neither be uncovered nor be pushed
    // along by the passing spoon.
    const Vec2 covering = s.lidObject->transform.Position();
    SceneObject* spoon = UiObject(s.scene, "Spoon", s.canvas);
    Place(spoon, {900, 300}, {90, 300});
    spoon->AddComponent<Image>();
    spoon->AddComponent<BoxCollider2D>();
    spoon->AddComponent<Draggable>();
    s.run.Step();
    // Grabbed beside the pot, dragged up through the lid and across it as a finger goes, let go beside it.
    Input::PressPointer({900, 300});
    s.run.Step();
    // Moves of 20 units with a frame after each put the spoon in contact with the lid over several
    // frames. One long jump could pass it without any frame in which they overlap.
    for (float y = 300; y <= 1100; y += 20) {
        Input::MovePointer({560, y});
        s.run.Step();
    }
    // The second pass crosses sideways, so the lid is entered and left from another direction
    // before the spoon is let go at (900, 700).
    for (float x = 200; x <= 900; x += 20) {
        Input::MovePointer({x, 700});
        s.run.Step();
    }
    Input::ReleasePointer({900, 700});
    s.run.Step(3);
    EXPECT_TRUE(s.lid->IsCoveringCookware);
    EXPECT_FALSE(s.run.Logged("Lid - off"));
    EXPECT_EQ(s.order, std::vector<std::string>{"cover"});
    EXPECT_EQ(s.lidObject->transform.Position(), covering);
}

// What counts is where the lid is when the pointer is released. The second run holds it over the
// pot for three frames, long enough for contact to register, and then carries it away; neither run
// may raise an event, not even a cover followed by a take off.
TEST(LidHandler, LetGoOverTheCounterCoversNothingEvenAfterPassingOverThePot) {
    for (const bool passOverPot : {false, true}) {
        LidScene s;
        const Vec2 counter{200, 1500};
        if (passOverPot) {
            Input::PressPointer(counter);
            s.run.Step();
            Input::MovePointer({540, 620});
            s.run.Step(3);
            Input::MovePointer({900, 1500});
            s.run.Step(3);
            Input::ReleasePointer({900, 1500});
            s.run.Step();
        } else {
            s.Drag(counter, {900, 1500});
        }
        EXPECT_FALSE(s.lid->IsCoveringCookware) << passOverPot;
        EXPECT_TRUE(s.order.empty()) << passOverPot;
        EXPECT_EQ(s.lidObject->transform.Position(), Vec2(900, 1500)) << "stays where it was let go";
    }
}

TEST(LidHandler, ACookwareWithNoLidPositionIsReportedOnceAndStillCovered) {
    LidScene s(false);
    s.run.ExpectError("PotLid: Pot has no lidPosition; the lid covers it where it was let go");
    s.Drag({200, 1500}, {560, 640});
    EXPECT_TRUE(s.lid->IsCoveringCookware);
    EXPECT_EQ(s.lidObject->transform.Position(), Vec2(560, 640));
    // A second cover, called directly and with no cookware, must not add another error line to the
    // one already logged.
    s.lid->CoverCookware(nullptr);
    EXPECT_EQ(s.run.ErrorLines().size(), 1u);
}

TEST(Lid, RelaysTheLandingAndLiftingFramesOfItsAnimationInOrder) {
    KitchenScene s;
    SceneObject* o = UiObject(s.scene, "AnimatedLid", s.canvas);
    auto* lid = o->AddComponent<Lid>();
    std::vector<std::string> order;
    lid->OnLidOn.AddListener([&] { order.push_back("on"); });
    lid->OnLidOff.AddListener([&] { order.push_back("off"); });
    o->AddComponent<Animator>()->SetController(LoadController("LidAnim", kLidController));
    // Stops at 0.2 s, after the landing event at 0.1 s and before the lifting event at 0.3 s. The
    // second run reaches 0.4 s, past the lifting event but short of the clip's end at 0.5 s, so
    // nothing repeats.
    s.run.RunFor(0.2);
    EXPECT_EQ(order, std::vector<std::string>{"on"});
    s.run.RunFor(0.2);
    EXPECT_EQ(order, (std::vector<std::string>{"on", "off"}));
}

TEST(EffectsHandler, PlaysItsEffectsOnPerfectStatesOnly) {
    KitchenScene s;
    SceneObject* root = s.scene.CreateObject("Objectives");
    root->SetActive(false);
    auto* manager = root->AddComponent<ObjectiveManager>();
    auto* objective = s.scene.CreateObject("Task", root)->AddComponent<ManualObjective>();
    ObjectiveState under{ObjectiveState::Status::Under};
    bool underNow = false;
    // The state asks this function whether it has been reached, so flipping the local flag later
    // makes the objective reach Under at a moment the test chooses.
    under.HasBeenReached = [&] { return underNow; };
    // Placed ahead of the objective's own states, so Under is reached first and Perfect
    // afterwards.
    objective->ObjectiveStates.insert(objective->ObjectiveStates.begin(), &under);
    auto* effect = s.scene.CreateObject("Sparkles")->AddComponent<ParticleEffect>();
    auto* handler = s.scene.CreateObject("Effects")->AddComponent<EffectsHandler>();
    handler->objectiveManager = manager;
    handler->particleSystems.emplace_back(effect);
    int perfect = 0;
    handler->OnPerfect.AddListener([&] { ++perfect; });
    root->SetActive(true);
    s.run.Step(2);
    underNow = true;
    s.run.Step(2);
    // Under has been reached by now, so silence here shows that the handler looks at which state
    // was reached, not merely that one was.
    EXPECT_FALSE(s.run.Logged("Play particle effects"));
    EXPECT_FALSE(effect->IsPlaying());
    objective->perfect = true;
    s.run.Step();
    EXPECT_EQ(s.run.CountLogged("Play particle effects"), 1u);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_GT(effect->ParticleCount(), 0);
    EXPECT_EQ(perfect, 1);
    // The objective remains perfect during these frames, and the effects must not be started again
    // for it.
    s.run.Step(5);
    EXPECT_EQ(perfect, 1);
}

// The grades an objective named "Task" reported, in order, from its log lines.
std::vector<std::string> Reached(const testing::TestRun& run) {
    std::vector<std::string> out;
    for (const std::string& line : run.Lines()) {
        const std::string prefix = "Task is at ";
        // Keeps the grade by cutting off the 11-character prefix and the six characters that end
        // the line. A line of 24 characters leaves 24 - 11 - 6 = 7, which is "Perfect". The
        // objective's object has to be named "Task" for its lines to match, as HeatStep names it.
        if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size(), line.size() - prefix.size() - 6));
    }
    return out;
}

// One objective of type T under a manager in a kitchen with a stove; automatic moves on end it.
template <class T>
struct HeatStep : StoveScene {
    SceneObject* root = scene.CreateObject("Objectives");
    ObjectiveManager* manager = nullptr;
    T* objective = nullptr;
    int readyForNext = 0;

    // Leaves the objective inactive, so a test can set its fields, or take the stove away, before
    // calling Begin.
    HeatStep() {
        root->SetActive(false);
        manager = root->AddComponent<ObjectiveManager>();
        objective = scene.CreateObject("Task", root)->template AddComponent<T>();
    }
    // Attaches the listeners before activating, because an objective may report ready while it
    // starts, as it does when there is no stove or nothing to cook. An automatic move on ends the
    // objective through the manager, which stands in for the player going to the next step.
    void Begin() {
        objective->OnReadyForNext.AddListener([this](Objective*) { ++readyForNext; });
        objective->OnAutomaticallyGoToNext.AddListener([this](Objective*) { manager->EndCurrentObjective(); });
        root->SetActive(true);
        run.Step(2);
    }
    bool Blinking() const { return knobAnimator->GetBool("Blinking"); }
};

TEST(AdjustHeatObjective, GradesTheAnnouncedSettingAndPutsTheKnobRightAfterAFailure) {
    struct Case {
        HeatSetting required;
        std::vector<float> moves;  // slider values, a frame apart
        std::vector<std::string> reached;
        bool successful;
        float knobAfter;
    };
    // In the third case 0.9 reaches High and is graded, but 0.1 leaves it again, so the objective
    // fails and the knob is put at High's set value. The fourth passes through High without a
    // grade and succeeds on Low. The last needs no move: the knob is already at Off, so it is
    // graded Perfect while the knob goes on blinking.
    for (const Case& c : {
             Case{HeatSetting::Medium, {0.5f}, {"Perfect"}, true, 0.5f},
             Case{HeatSetting::Medium, {0.2f}, {}, false, StoveController::mediumSettingValue},
             Case{HeatSetting::High, {0.9f, 0.1f}, {"Perfect"}, false, StoveController::highSettingValue},
             Case{HeatSetting::Low, {0.9f, 0.1f}, {"Perfect"}, true, 0.1f},
             Case{HeatSetting::Off, {}, {"Perfect"}, true, 0},
         }) {
        HeatStep<AdjustHeatObjective> s;
        s.objective->requiredHeatSetting = c.required;
        s.Begin();
        EXPECT_TRUE(s.slider->interactable);
        EXPECT_EQ(s.Blinking(), true);
        for (float v : c.moves) {
            s.slider->SetValue(v);
            s.run.Step();
        }
        // One more frame lets the last move, or the lack of any, be graded before the log is read.
        s.run.Step();
        EXPECT_EQ(Reached(s.run), c.reached);
        EXPECT_EQ(s.readyForNext, c.moves.empty() ? 0 : 1) << "ready after the first change only";
        EXPECT_EQ(s.Blinking(), c.moves.empty());
        s.manager->EndCurrentObjective();
        EXPECT_EQ(s.objective->Successful(), c.successful);
        EXPECT_FALSE(s.slider->interactable);
        EXPECT_FALSE(s.Blinking());
        // A success leaves the knob where the player put it, at 0.5 and not at Medium's set value
        // of 0.674. A failure overwrites it with the set value of the required setting.
        EXPECT_FLOAT_EQ(s.slider->Value(), c.knobAfter);
        if (!c.successful) {
            EXPECT_EQ(s.stove->CurrentHeatSetting, c.required);
        }
    }
}

TEST(AdjustHeatObjective, AKnobAlreadyOnTheSettingMustStillBeMoved) {
    HeatStep<AdjustHeatObjective> s;
    s.objective->requiredHeatSetting = HeatSetting::Medium;
    // Set before the objective begins, so this announcement is not one it can grade. Going to 0.9
    // and then 0.6 leaves Medium and returns to it, which produces the fresh announcement it waits
    // for.
    s.slider->SetValue(0.5f);
    s.Begin();
    s.run.Step(5);
    EXPECT_TRUE(Reached(s.run).empty());
    s.slider->SetValue(0.9f);
    s.run.Step();
    EXPECT_TRUE(Reached(s.run).empty());
    s.slider->SetValue(0.6f);
    s.run.Step(2);
    EXPECT_EQ(Reached(s.run), std::vector<std::string>{"Perfect"});
}

// An objective that ends while the player still drags the knob (its state ends
// it the moment the band is reached) lets the drag go on to where the finger
// stops; the knob is held once it is let go.
TEST(AdjustHeatObjective, EndedMidDragTheKnobFollowsTheFingerUntilItIsLetGo) {
    HeatStep<AdjustHeatObjective> s;
    s.knob->AddComponent<Image>();  // the knob's track takes the presses
    s.objective->requiredHeatSetting = HeatSetting::High;
    s.Begin();
    const float left = 540 - 300;  // the knob's track runs 600 wide about x 540
    Input::PressPointer({left + 10, 200});
    s.run.Step();
    // The track starts at 240, so this is x = 672, or 0.72 of the way along: just past Medium's
    // upper bound of 0.7 and therefore High.
    Input::MovePointer({left + 0.72f * 600, 200});
    s.run.Step();
    ASSERT_EQ(s.stove->CurrentHeatSetting, HeatSetting::High);
    s.manager->EndCurrentObjective();
    EXPECT_TRUE(s.objective->Successful());
    Input::MovePointer({left + 0.9f * 600, 200});
    s.run.Step();
    EXPECT_NEAR(s.slider->Value(), 0.9f, 0.01f) << "the drag goes on";
    Input::ReleasePointer({left + 0.9f * 600, 200});
    s.run.Step(2);
    EXPECT_FALSE(s.slider->interactable) << "held once let go";
    // A new press at 0.2 of the track would turn the knob to Low if it still took input; the value
    // has to stay near 0.9.
    Input::PressPointer({left + 0.2f * 600, 200});
    s.run.Step();
    Input::ReleasePointer({left + 0.2f * 600, 200});
    s.run.Step();
    EXPECT_NEAR(s.slider->Value(), 0.9f, 0.01f);
}

// Failed mid-drag, the knob is put on the required setting and held at once:
// the finger no longer moves it off again.
TEST(AdjustHeatObjective, FailedMidDragTheKnobIsPutRightAndHeldAtOnce) {
    HeatStep<AdjustHeatObjective> s;
    s.knob->AddComponent<Image>();
    s.objective->requiredHeatSetting = HeatSetting::High;
    s.Begin();
    const float left = 540 - 300;
    Input::PressPointer({left + 10, 200});
    s.run.Step();
    // Halfway along the track is Medium, not the required High, so ending the objective now is a
    // failure with the finger still down.
    Input::MovePointer({left + 0.5f * 600, 200});
    s.run.Step();
    s.manager->EndCurrentObjective();
    EXPECT_FALSE(s.objective->Successful());
    EXPECT_FALSE(s.slider->interactable);
    Input::MovePointer({left + 0.1f * 600, 200});
    s.run.Step();
    Input::ReleasePointer({left + 0.1f * 600, 200});
    s.run.Step();
    EXPECT_FLOAT_EQ(s.slider->Value(), StoveController::highSettingValue);
    EXPECT_EQ(s.stove->CurrentHeatSetting, HeatSetting::High);
}

TEST(AdjustHeatObjective, WithNoStoveItSaysSoAndCanOnlyFail) {
    HeatStep<AdjustHeatObjective> s;
    // Must come before Begin, since the objective looks for its stove when it starts. The missing
    // stove makes it ready at once, so the player is not stuck, but it cannot succeed.
    SingletonManager::GetInstance<Kitchen>()->Equipment = nullptr;
    s.run.ExpectError("Task: No StoveController under the kitchen's Equipment");
    s.Begin();
    EXPECT_EQ(s.readyForNext, 1) << "the player can move on";
    s.manager->EndCurrentObjective();
    EXPECT_FALSE(s.objective->Successful());
}

// A carrot in the pot that cooks a step every `delay` seconds.
struct CookingStep : HeatStep<TurnOffHeatWhenCookedObjective> {
    IngredientStateController* carrot = nullptr;
    LidHandler* lid = nullptr;

    // Puts the carrot in the pot and turns the heat to Medium before the objective begins, so that
    // change is not counted among the ready events. The picture gets its animator and delay before
    // it is activated. The lid is left inactive, because the objective is expected to bring it
    // out.
    explicit CookingStep(float delay = 3, bool withLid = true) {
        Cookable* cookable = Ingredient("Carrot", {200, 300});
        SceneObject* picture = cookable->IngredientInCookware.Get();
        picture->AddComponent<Animator>()->SetController(LoadController("CarrotState", kStateController));
        carrot = picture->AddComponent<IngredientStateController>();
        carrot->delayBeforeSwitch = delay;
        picture->SetActive(true);
        cookware->CookableIngredients.emplace_back(cookable);
        if (withLid) {
            SceneObject* lidObject = UiObject(scene, "Lid", canvas);
            lidObject->SetActive(false);
            Place(lidObject, {200, 1500}, {300, 120});
            lidObject->AddComponent<Image>();
            lidObject->AddComponent<BoxCollider2D>();
            lidObject->AddComponent<Draggable>();
            lid = lidObject->AddComponent<LidHandler>();
            objective->panLid = lidObject;
        }
        objective->cookware = cookware;
        objective->stoveControllerSlider = slider;
        slider->SetValue(StoveController::mediumSettingValue);
        run.Step();
    }
};

TEST(TurnOffHeatWhenCookedObjective, UnderThenPerfectThenOverByTimeAndSucceedsOffWhilePerfectWithTheLidOn) {
    struct Case {
        double offAfter;  // seconds after the start; negative: never
        bool lidOn;
        std::vector<std::string> reached;
        bool successful;
    };
    // With the default delay of 3 s the carrot changes at about 3, 6 and 9 s: undercooked,
    // perfect, overcooked. Turning the heat off at 7.5 s stops it at Perfect, at 4.5 s it is still
    // Under, and without turning it off all three grades are passed within 12 s. Success also
    // needs the lid on, which is all that separates the first two cases.
    for (const Case& c : {Case{7.5, true, {"Under", "Perfect"}, true}, Case{7.5, false, {"Under", "Perfect"}, false},
                          Case{4.5, true, {"Under"}, false}, Case{-1, true, {"Under", "Perfect", "Over"}, false}}) {
        CookingStep s;
        s.Begin();
        EXPECT_TRUE(s.lid->Owner().ActiveSelf()) << "the lid comes out";
        // Sets the flag directly instead of dragging the lid, so no cover event is raised and the
        // outcome depends on the state found at the end.
        s.lid->IsCoveringCookware = c.lidOn;
        if (c.offAfter > 0) {
            s.run.RunFor(c.offAfter);
            s.slider->SetValue(0);
        }
        // Brings each case to 12 s in all: 4.5 s more after 7.5 s, or the full 12 s when the
        // negative value says the heat is never turned off.
        s.run.RunFor(12 - std::max(0.0, c.offAfter));
        EXPECT_EQ(Reached(s.run), c.reached) << c.offAfter;
        EXPECT_EQ(s.readyForNext, c.offAfter > 0 ? 1 : 0);
        s.manager->EndCurrentObjective();
        EXPECT_EQ(s.objective->Successful(), c.successful) << c.offAfter << " " << c.lidOn;
        // Failed with the heat on: it is turned off, and the pot stops cooking.
        EXPECT_FLOAT_EQ(s.slider->Value(), 0);
        EXPECT_FALSE(s.carrot->IsCooking());
        EXPECT_FALSE(s.slider->interactable);
    }
}

TEST(TurnOffHeatWhenCookedObjective, TheHeatOffPausesTheFoodWhereItStandsAndOnResumes) {
    CookingStep s;
    s.Begin();
    s.run.RunFor(4.5);
    EXPECT_EQ(s.carrot->CurrentState, IngredientState::Undercooked);
    s.slider->SetValue(0);
    s.run.RunFor(10);
    EXPECT_EQ(s.carrot->CurrentState, IngredientState::Undercooked);
    s.slider->SetValue(0.9f);
    // The carrot had cooked 4.5 s, so it was 1.5 s into its second 3 s step when the heat went
    // off. Another 1.8 s makes 3.3 s and completes the step. Had the pause reset the timer, 1.8 s
    // would not be enough and it would still be undercooked.
    s.run.RunFor(1.8);
    EXPECT_EQ(s.carrot->CurrentState, IngredientState::Perfect);
    EXPECT_EQ(Reached(s.run), (std::vector<std::string>{"Under", "Perfect"}));
    EXPECT_EQ(s.readyForNext, 2) << "ready on every change";
}

TEST(TurnOffHeatWhenCookedObjective, TheKnobBlinksOnceWhenTheLidFirstGoesOn) {
    CookingStep s;
    s.Begin();
    EXPECT_FALSE(s.Blinking());
    // Raises the cover event without a drag, since the objective reacts to the event. Turning the
    // knob ends the blinking, and a second cover must not bring it back.
    s.lid->OnCoverCookware.Invoke();
    EXPECT_TRUE(s.Blinking());
    s.slider->SetValue(0);
    EXPECT_FALSE(s.Blinking());
    s.lid->OnCoverCookware.Invoke();
    EXPECT_FALSE(s.Blinking()) << "once only";
}

// Uses the plain HeatStep, so the pot is empty and no lid is assigned. The objective reports ready
// once on starting, logs no grade however long it runs, and fails when ended.
TEST(TurnOffHeatWhenCookedObjective, NothingToCookLetsThePlayerMoveOnToAFailure) {
    HeatStep<TurnOffHeatWhenCookedObjective> s;
    s.objective->cookware = s.cookware;
    s.objective->stoveControllerSlider = s.slider;
    s.Begin();
    EXPECT_EQ(s.readyForNext, 1);
    s.run.RunFor(10);
    EXPECT_TRUE(Reached(s.run).empty());
    s.manager->EndCurrentObjective();
    EXPECT_FALSE(s.objective->Successful());
}

// Being ready and succeeding are separate: covering the pot makes the objective ready, but the
// result is taken from whether the lid is still on when the manager ends it. No graded states are
// involved, as the empty list confirms.
TEST(CoverCookwareObjective, ReadyOnceTheLidCoversAndSucceedsIfItStillDoes) {
    for (const bool keepOn : {true, false}) {
        LidScene scene;
        SceneObject* root = scene.scene.CreateObject("Objectives");
        root->SetActive(false);
        auto* manager = root->AddComponent<ObjectiveManager>();
        auto* objective = scene.scene.CreateObject("Task", root)->AddComponent<CoverCookwareObjective>();
        objective->lid = scene.lid;
        // Hidden before the objective starts, so finding it active two frames later shows that the
        // objective brought it out.
        scene.lidObject->SetActive(false);
        int ready = 0;
        objective->OnReadyForNext.AddListener([&](Objective*) { ++ready; });
        root->SetActive(true);
        scene.run.Step(2);
        EXPECT_TRUE(scene.lidObject->ActiveSelf());
        EXPECT_EQ(ready, 0);
        scene.Drag({200, 1500}, {560, 640});
        EXPECT_EQ(ready, 1);
        if (!keepOn) {
            scene.lidObject->transform.SetPosition({200, 1600});
            scene.run.Step(3);
        }
        manager->EndCurrentObjective();
        EXPECT_EQ(objective->Successful(), keepOn);
        EXPECT_TRUE(objective->ObjectiveStates.empty());
    }
}

TEST(CoverCookwareObjective, ItsEndShowsTheTimeSkipPicture) {
    LidScene scene;
    SceneObject* overlay = scene.scene.CreateObject("Timeskip");
    overlay->SetActive(false);
    auto* image = overlay->AddComponent<Image>();
    auto* prompt = scene.scene.CreateObject("TapPrompt", overlay);
    // No animator is added to this overlay, which is why the error on the next line is expected.
    // The prompt is assigned while the overlay is inactive, before it starts.
    overlay->AddComponent<Timeskip>()->tapPrompt = prompt;
    scene.run.ExpectError("Timeskip: The time skip has no animator to show and hide it");
    overlay->SetActive(true);
    SceneObject* root = scene.scene.CreateObject("Objectives");
    root->SetActive(false);
    auto* manager = root->AddComponent<ObjectiveManager>();
    auto* objective = scene.scene.CreateObject("Task", root)->AddComponent<CoverCookwareObjective>();
    objective->lid = scene.lid;
    Sprite* later = Assets::Create<Sprite>("Later");
    objective->timeskipSprite = later;
    root->SetActive(true);
    scene.run.Step(2);
    // The objective is running but not finished, so the picture must not have been handed over
    // yet; it appears in the frame after the manager ends the objective.
    EXPECT_EQ(image->sprite, nullptr);
    scene.Drag({200, 1500}, {560, 640});
    manager->EndCurrentObjective();
    scene.run.Step();
    EXPECT_EQ(image->sprite, later);
    EXPECT_TRUE(image->pointerTarget);  // shown, it takes the next tap
}

TEST(CoverCookwareObjective, WithoutALidItSaysSoOnceAndCanOnlyFail) {
    KitchenScene s;
    s.run.ExpectError("Assign lid variable.");
    SceneObject* root = s.scene.CreateObject("Objectives");
    root->SetActive(false);
    auto* manager = root->AddComponent<ObjectiveManager>();
    // The lid is deliberately left unassigned. As with a missing stove, the objective reports
    // ready so that the player can go on, and then counts as failed.
    auto* objective = s.scene.CreateObject("Task", root)->AddComponent<CoverCookwareObjective>();
    int ready = 0;
    objective->OnReadyForNext.AddListener([&](Objective*) { ++ready; });
    root->SetActive(true);
    s.run.Step(3);
    EXPECT_EQ(s.run.CountLogged("Assign lid variable."), 1u);
    EXPECT_EQ(ready, 1);
    manager->EndCurrentObjective();
    EXPECT_FALSE(objective->Successful());
}

}  // namespace
}  // namespace simmer::kitchen_test
