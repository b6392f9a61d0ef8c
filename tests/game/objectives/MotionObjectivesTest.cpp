/*
 * Drives the tilt, shake, flip and slide objectives with simulated sensor readings and swipe
 * events, a frame at a time. MotionStep loads a scene with an objective manager and hint bubbles;
 * ShakeStep, FlipStep and SlideStep add the objects their objective needs. The objective is made
 * and configured inside the callback given to Load, because it may begin as soon as the scene
 * runs. Sensor readings are set through static Input calls, not held by a fixture, so several
 * tests put the phone back upright when they finish. Outcomes are read from the reached states,
 * the hints, the log and the animators' states.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "game/framework/SingletonManager.h"
#include "game/hud/DialogueHintDisplay.h"
#include "game/hud/DialogueHintManager.h"
#include "game/hud/ProgressMeter.h"
#include "game/input/ShakeSensing.h"
#include "game/input/SwipeDetector.h"
#include "game/input/TiltDetector.h"
#include "game/kitchen/Cookable.h"
#include "game/kitchen/Cookware.h"
#include "game/kitchen/IngredientStateController.h"
#include "game/objectives/FlipIngredientObjective.h"
#include "game/objectives/Flippable.h"
#include "game/objectives/ShakeObjective.h"
#include "game/objectives/ShakeObjective2.h"
#include "game/objectives/TiltObjective.h"
#include "game/objectives/TransitionalStepObjective.h"
#include "tests/game/HudFixture.h"
#include "tests/game/SceneBuilding.h"

namespace simmer::hud_test {
namespace {

using Status = ObjectiveState::Status;

// A shake plays its "Shake" state for a tenth of a second; "Reset" takes it back.
constexpr const char* kShakerController = R"({
  "parameters": [ { "name": "Shake", "type": "trigger" }, { "name": "Reset", "type": "trigger" } ],
  "clips": [ { "name": "Shake", "length": 0.1 } ],
  "layers": [ { "states": [ { "name": "Idle" }, { "name": "Shake", "clip": "Shake" } ],
    "fromAny": [ { "to": "Shake", "conditions": [ { "parameter": "Shake" } ] },
                  { "to": "Idle", "conditions": [ { "parameter": "Reset" } ] } ] } ]
})";

// The pan slides in and out in half a second.
constexpr const char* kCookwareController = R"({
  "parameters": [ { "name": "SlideIn", "type": "trigger" }, { "name": "SlideOut", "type": "trigger" } ],
  "clips": [ { "name": "Slide", "length": 0.5 } ],
  "layers": [ { "states": [ { "name": "Waiting" }, { "name": "CookwareSlideIn", "clip": "Slide" },
                            { "name": "CookwareSlideOut", "clip": "Slide" } ],
    "fromAny": [ { "to": "CookwareSlideIn", "conditions": [ { "parameter": "SlideIn" } ] },
                  { "to": "CookwareSlideOut", "conditions": [ { "parameter": "SlideOut" } ] } ] } ]
})";

// The states have no clip, so the prompt rests in whichever state its last trigger chose, and a
// test can ask for that state by name.
constexpr const char* kPromptController = R"({
  "parameters": [ { "name": "SwipeLeft", "type": "trigger" }, { "name": "SwipeRight", "type": "trigger" } ],
  "layers": [ { "states": [ { "name": "Still" }, { "name": "Left" }, { "name": "Right" } ],
    "fromAny": [ { "to": "Left", "conditions": [ { "parameter": "SwipeLeft" } ] },
                  { "to": "Right", "conditions": [ { "parameter": "SwipeRight" } ] } ] } ]
})";

// Food in the pan: its cooking picture by "State", and a flip on a layer of its own.
constexpr const char* kFoodController = R"({
  "parameters": [ { "name": "State", "type": "int" }, { "name": "Flip", "type": "trigger" } ],
  "clips": [ { "name": "Flip", "length": 0.3 } ],
  "layers": [ { "states": [ { "name": "Any" } ] },
              { "states": [ { "name": "Lying" }, { "name": "Flip", "clip": "Flip" } ],
                "fromAny": [ { "to": "Flip", "conditions": [ { "parameter": "Flip" } ] } ] } ]
})";

// A step with one objective under its manager, a hint manager with two bubbles, and
// the objective display's part played by hand: an automatic go-on presses Next.
struct MotionStep : HudRun {
    Scene* scene = nullptr;
    ObjectiveManager* objectives = nullptr;
    DialogueHintManager* hints = nullptr;
    int readyForNext = 0;
    // Each state's status in the order it was reported, over the whole life of the step.
    std::vector<Status> reached;

    // `build` adds the objective to the object it is given, sets its fields and returns it. It
    // runs while the scene is being built, before the canvas and the hint manager exist, so it has
    // to make any canvas of its own.
    void Load(const std::function<Objective*(Scene&, SceneObject& objectiveObject)>& build) {
        // Bubbles are made from this template. It wires up the Text that HintsShown() reads back.
        Template* bubble = Template::FromBuilder("Bubble", [](SceneObject& root) {
            root.AddComponent<UiRect>();
            auto* display = root.AddComponent<DialogueHintDisplay>();
            display->dialogueText = UiObject(root.GetScene(), "Text", &root)->AddComponent<Text>();
        });
        Objective* objective = nullptr;
        scene = &testing::LoadBuiltScene(run, "Step", [&](Scene& s) {
            s.CreateObject("Kitchen")->AddComponent<Kitchen>();
            SceneObject* root = s.CreateObject("Objectives");
            objectives = root->AddComponent<ObjectiveManager>();
            objective = build(s, *s.CreateObject("Motion", root));
            SceneObject* canvas = s.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            hints = s.CreateObject("HintManager")->AddComponent<DialogueHintManager>();
            hints->objectiveManager = objectives;
            hints->dialogueHintPanel = UiObject(s, "Hints", canvas);
            hints->dialogueHintDisplayPrefab = bubble;
            hints->poolCount = 2;
        });
        objective->OnReadyForNext.AddListener([this](Objective*) { ++readyForNext; });
        // Without this the objective would stay active after asking to go on, since no objective
        // display is there to answer it.
        objective->OnAutomaticallyGoToNext.AddListener([this](Objective*) { objectives->EndCurrentObjective(); });
        // Its states are made when its object is first switched on, before it begins.
        objective->OnBegin.AddListener([this](Objective* begun) {
            // The states cannot be hooked up right after loading, so it is done as the objective
            // begins, which is early enough to hear the first one reached.
            for (ObjectiveState* state : begun->ObjectiveStates) {
                state->OnStateReached.AddListener([this](ObjectiveState* s) { reached.push_back(s->StatusType()); });
            }
        });
        run.Step();
    }

    // The texts of the hint bubbles on screen.
    std::vector<std::string> HintsShown() const {
        std::vector<std::string> texts;
        for (const Ref<DialogueHintDisplay>& ref : hints->Bubbles()) {
            // Refs that lead to no bubble and bubbles that are not showing are passed over, so an
            // empty list means no hint is on screen.
            if (const DialogueHintDisplay* b = ref.Get(); b && b->Shown()) texts.push_back(b->dialogueText->text);
        }
        return texts;
    }

    // The controller is named after the object, so several animators made from the same text, such
    // as two foods, get controllers with different names.
    Animator* AnimatorOn(Scene& s, const std::string& name, SceneObject* parent, const char* controller) {
        SceneObject* o = UiObject(s, name, parent);
        auto* animator = o->AddComponent<Animator>();
        animator->controller = LoadController(name + "Motion", controller);
        return animator;
    }

    // One push of the phone to the right and back to the left, then still while the shaker plays.
    void Shake() {
        // 0.6 is past the push of 0.4 that sensing asks for. Right and left come in separate
        // frames because a shake is completed by a later reading, not by the one that starts it.
        Input::SetAcceleration({0.6f, -1, 0});
        run.Step();
        Input::SetAcceleration({-0.6f, -1, 0});
        run.Step();
        Input::SetAcceleration({0, -1, 0});
        // 0.25 seconds outlast the shaker's clip of 0.1, so the next call is not swallowed by a
        // shake still playing.
        run.RunFor(0.25);
    }
};

TEST(ShakeSensing, OnePushRightThenOneLeftInALaterReadingIsOneShake) {
    struct Case {
        std::vector<float> readings;  // x, in g
        int shakes;
    };
    // The limit itself does not count: 0.4 and -0.4 are no push, 0.5 and -0.5 are. A weak reading
    // between the two pushes, like the 0.1 in the first row, does not cancel the one to the right.
    const Case cases[] = {
        {{0.5f, 0.1f, -0.5f}, 1},
        {{-0.5f}, 0},
        {{0.5f, -0.5f, -0.6f}, 1},  // the second push left has no push right before it
        {{0.4f, -0.5f}, 0},         // 0.4 is not past the push
        {{0.5f, -0.4f}, 0},
        {{0.5f, -0.5f, 0.5f, -0.5f}, 2},
    };
    for (const Case& c : cases) {
        bool pullingRight = false;
        int shakes = 0;
        // pullingRight carries the push from one reading to the next. In the first row 0.5 sets
        // it, 0.1 leaves it alone, and -0.5 completes the shake.
        for (float x : c.readings) shakes += ShakeSensing::Shaken({x, -1, 0}, pullingRight) ? 1 : 0;
        EXPECT_EQ(shakes, c.shakes) << ::testing::PrintToString(c.readings);
    }
}

TEST(TiltObjective, TheRequiredTiltEndsItAndAWrongOneIsIgnored) {
    struct Case {
        TiltDirection required;
        TiltType axis;
        Vec3 wrong;
        Vec3 right;
    };
    // Left and right are read from x, and down from y. Each wrong reading is a full tilt the
    // opposite way along the same axis, so it is turned down for its direction and not for being
    // too weak.
    const Case cases[] = {
        {TiltDirection::Left, TiltType::Horizontal, {0.9f, -0.4f, 0}, {-0.9f, -0.4f, 0}},
        {TiltDirection::Right, TiltType::Horizontal, {-0.85f, -0.5f, 0}, {0.85f, -0.5f, 0}},
        {TiltDirection::Down, TiltType::Vertical, {0, -0.9f, -0.4f}, {0, 0.9f, -0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.required));
        MotionStep step;
        Input::SetGravity({0, -0.5f, -0.87f});  // held at an angle: no tilt either way
        TiltObjective* tilt = nullptr;
        step.Load([&](Scene&, SceneObject& o) {
            // Added ahead of the objective, which looks for a detector on its own object.
            o.AddComponent<TiltDetector>();
            tilt = o.AddComponent<TiltObjective>();
            tilt->requiredTiltDirection = c.required;
            tilt->dialogueHint.dialogueText = "Tilt the pan";
            return tilt;
        });
        TiltDetector* detector = tilt->Detector();
        ASSERT_TRUE(tilt->Active());
        EXPECT_TRUE(detector->Enabled());
        // The detector's axis was not set by the test: the objective chose it from the required
        // direction.
        EXPECT_EQ(detector->TiltType(), c.axis);
        EXPECT_EQ(step.HintsShown(), std::vector<std::string>{"Tilt the pan"});

        Input::SetGravity(c.wrong);
        step.run.Step(3);
        EXPECT_TRUE(tilt->Active());
        // The wrong tilt is noticed and kept as the player's tilt; it just reaches no state.
        EXPECT_NE(tilt->PlayerTilt(), TiltDirection::None);
        EXPECT_TRUE(step.reached.empty());

        Input::SetGravity(c.right);
        step.run.Step(3);
        EXPECT_FALSE(tilt->Active());
        EXPECT_TRUE(tilt->Successful());
        EXPECT_EQ(step.reached, std::vector<Status>{Status::Perfect});
        // The objective switches the detector off again when it ends.
        EXPECT_FALSE(detector->Enabled());
        EXPECT_EQ(step.readyForNext, 0);  // it ends by itself
        // Gravity outlives this step, so it is put back for whatever runs next.
        Input::SetGravity({0, -1, 0});
    }
}

TEST(TiltObjective, WithoutADetectorItSaysSoAndOffersNext) {
    MotionStep step;
    // Declared before loading, because the report comes as the objective starts.
    step.run.ExpectError("Motion: No TiltDetector on the objective's object");
    TiltObjective* tilt = nullptr;
    step.Load([&](Scene&, SceneObject& o) {
        tilt = o.AddComponent<TiltObjective>();
        tilt->requiredTiltDirection = TiltDirection::Left;
        return tilt;
    });
    // Without a detector no tilt can end the objective, so Next is offered at once, and pressing
    // it counts as a failure.
    EXPECT_EQ(step.readyForNext, 1);
    step.objectives->EndCurrentObjective();
    EXPECT_FALSE(tilt->Successful());
}

struct ShakeStep : MotionStep {
    Animator* shaker = nullptr;
    SceneObject* panel = nullptr;

    template <class T>
    T* Build(Scene& s, SceneObject& o) {
        // The shaker gets a canvas of its own because Load makes the step's canvas after this
        // callback has run.
        SceneObject* canvas = s.CreateObject("ShakerCanvas");
        canvas->AddComponent<Canvas>();
        Animator* panelAnimator = AnimatorOn(s, "Panel", canvas, kSlidingController);
        panel = &panelAnimator->Owner();
        // Hidden at first, so that a test can see the objective bring the panel out.
        panel->SetActive(false);
        // The shaker is a child of the panel and appears with it.
        shaker = AnimatorOn(s, "Shaker", panel, kShakerController);
        o.AddComponent<AudioSource>();
        T* objective = o.AddComponent<T>();
        objective->shaker = shaker;
        return objective;
    }
};

TEST(ShakeObjective, CountsShakesAndIsPerfectOnlyAtTheRequiredCount) {
    struct Case {
        int shakes;
        bool ended;  // by itself, without Next
        // Success means stopping at exactly the required count: one shake too many turns Perfect
        // into Over, and the objective fails.
        bool successful;
        std::vector<Status> reached;
    };
    // One required, at most five.
    const Case cases[] = {
        {0, false, false, {}},
        {1, false, true, {Status::Perfect}},
        {2, false, false, {Status::Perfect, Status::Over}},
        {5, false, false, {Status::Perfect, Status::Over}},
        {6, true, false, {Status::Perfect, Status::Over}},  // the sixth shake ends it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shakes);
        ShakeStep step;
        ShakeObjective* shake = nullptr;
        // Build leaves the amounts at their defaults, so the rows below test those.
        step.Load([&](Scene& s, SceneObject& o) { return shake = step.Build<ShakeObjective>(s, o); });
        ASSERT_TRUE(shake->Active());
        EXPECT_TRUE(step.panel->ActiveSelf());
        EXPECT_EQ(step.readyForNext, 1);  // Next from the start
        for (int i = 0; i < c.shakes; ++i) step.Shake();
        // The count stops at five. The sixth shake ends the objective without being counted or
        // logged.
        EXPECT_EQ(shake->Count(), std::min(c.shakes, 5));
        EXPECT_EQ(shake->Active(), !c.ended);
        if (!c.ended) step.objectives->EndCurrentObjective();
        EXPECT_EQ(shake->Successful(), c.successful);
        EXPECT_EQ(step.reached, c.reached);
        for (int i = 1; i <= std::min(c.shakes, 5); ++i) {
            // Each counted shake logs its running number, from 1 up to the count.
            EXPECT_TRUE(step.run.Logged("Used shaker: " + std::to_string(i) + "x."));
        }
        EXPECT_FALSE(step.run.Logged("Used shaker: 6x."));
        // Gives the panel 20 frames to start sliding out, whether the sixth shake or the manager
        // ended the objective.
        step.run.Step(20);
        EXPECT_TRUE(step.panel->GetComponent<Animator>()->IsInState("SlideOutOnTrigger"));
    }
}

TEST(ShakeObjective, AShakeIsNotSensedWhileOneIsPlaying) {
    ShakeStep step;
    ShakeObjective* shake = nullptr;
    step.Load([&](Scene& s, SceneObject& o) {
        shake = step.Build<ShakeObjective>(s, o);
        // Three are required, so that the one shake that counts is reported as Under and not as
        // Perfect.
        shake->requiredAmount = 3;
        return shake;
    });
    // Two pushes each way within the tenth of a second the shaker plays.
    for (float x : {0.6f, -0.6f, 0.6f, -0.6f, 0.0f}) {
        Input::SetAcceleration({x, -1, 0});
        step.run.Step();
    }
    // Runs well past the end of the clip, so that a second shake counted late would show up here.
    step.run.RunFor(0.3);
    EXPECT_EQ(shake->Count(), 1);
    EXPECT_EQ(step.reached, std::vector<Status>{Status::Under});
}

// The meter at `speed` 180 swings once every two seconds: (sin(pi t) + 1) / 2 after t seconds.
float MeterAfter(int frames) { return (std::sin(std::numbers::pi_v<float> * static_cast<float>(frames) / 60) + 1) / 2; }

TEST(ShakeObjective2, TheOneShakeIsJudgedOnTheMeterItFroze) {
    struct Case {
        // Counted from the start of the objective, including the frame that Load steps.
        int frames;  // of swinging before the push to the right
        bool successful;
        std::vector<Status> reached;
    };
    // The band is 0.3 to 0.5, both ends outside; one frame moves the meter by 0.05 at most.
    const Case cases[] = {
        {62, true, {}},   // 0.45, on its way down
        {66, true, {}},   // 0.35
        {75, false, {}},  // 0.15
        {30, false, {}},  // 1, the top of the swing
        {45, false, {}},  // 0.85
        {10, false, {}},  // 0.75, on its way up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        ShakeStep step;
        ShakeObjective2* shake = nullptr;
        step.Load([&](Scene& s, SceneObject& o) {
            shake = step.Build<ShakeObjective2>(s, o);
            shake->speed = 180;
            return shake;
        });
        ASSERT_TRUE(shake->Active());
        EXPECT_EQ(step.readyForNext, 1);
        // For 62 frames this steps 61 more, giving (sin(62 pi / 60) + 1) / 2, about 0.448.
        step.run.Step(c.frames - 1);  // the first frame already swung it once
        EXPECT_NEAR(shake->CurrentMeterPercentage(), MeterAfter(c.frames), 1e-3f);
        step.Shake();
        EXPECT_FALSE(shake->Active());  // ended by the shake itself
        EXPECT_EQ(shake->Successful(), c.successful);
        // A shake takes two frames, but the meter moves in just one of them, hence the + 1. The
        // 62-frame case is judged at frame 63, about 0.42, and the 66-frame case at frame 67,
        // about 0.32; both are still inside the band.
        EXPECT_NEAR(shake->EndPercentage(), MeterAfter(c.frames + 1), 1e-3f);
        EXPECT_EQ(step.reached, c.reached);  // ended in the frame of the shake: no state
        EXPECT_EQ(shake->Count(), 1);
        EXPECT_TRUE(step.run.Logged("Used shaker: 1x."));
    }
}

// The meter's pointer follows the swing all the way round, down from the top as well.
TEST(ShakeObjective2, TheMeterShowsTheSwingingValueEveryFrame) {
    ShakeStep step;
    ShakeObjective2* shake = nullptr;
    UiRect* pointer = nullptr;
    step.Load([&](Scene& s, SceneObject& o) {
        shake = step.Build<ShakeObjective2>(s, o);
        shake->speed = 180;  // once round in two seconds
        // The canvas is found by the name that Build gave it.
        SceneObject* meterObject = UiObject(s, "Meter", s.Find("ShakerCanvas"));
        auto* meter = meterObject->AddComponent<ProgressMeter>();
        SceneObject* bands = UiObject(s, "Bands", meterObject);
        // The bands are 800 high, so the pointer travels from -400 at 0 to 400 at 1 and stands at
        // 0 when the meter reads one half.
        bands->GetComponent<UiRect>()->size = {60, 800};
        bands->AddComponent<Image>();
        pointer = UiObject(s, "Pointer", meterObject)->GetComponent<UiRect>();
        // The x of 50 must survive, as the meter moves the pointer along y alone.
        pointer->offset = {50, -400};
        meter->progressMeterSections = bands->GetComponent<UiRect>();
        meter->progressIndicator = pointer;
        shake->progressMeter = meter;
        return shake;
    });
    float highest = -1e9f;
    float lowestAfterTheTop = 1e9f;
    // 150 frames are two and a half seconds, more than one full swing: the top comes at about
    // frame 30 and the bottom at about frame 90.
    for (int frame = 0; frame < 150; ++frame) {
        EXPECT_NEAR(pointer->offset.y, -400 + 800 * shake->CurrentMeterPercentage(), 1e-2f) << frame;
        EXPECT_EQ(pointer->offset.x, 50);
        highest = std::max(highest, pointer->offset.y);
        // Lows count only once the top has been seen, so the pointer has to come all the way down
        // again and not merely start low.
        if (highest >= 399.9f) lowestAfterTheTop = std::min(lowestAfterTheTop, pointer->offset.y);
        step.run.Step();
    }
    EXPECT_NEAR(highest, 400, 0.1f);
    EXPECT_LT(lowestAfterTheTop, -399);
}

TEST(ShakeObjective2, BothEndsOfTheBandAreOutsideIt) {
    struct Case {
        float min;
        float max;
        bool successful;
    };
    // At speed 0 the meter stands still at exactly one half.
    const Case cases[] = {{0.3f, 0.5f, false}, {0.5f, 0.7f, false}, {0.4f, 0.6f, true}, {0.45f, 0.55f, true}};
    for (const Case& c : cases) {
        ShakeStep step;
        // A speed of 0 is reported as an error, yet the objective still runs and can be shaken.
        step.run.ExpectError("Motion: The meter does not swing at speed 0");
        ShakeObjective2* shake = nullptr;
        step.Load([&](Scene& s, SceneObject& o) {
            shake = step.Build<ShakeObjective2>(s, o);
            shake->speed = 0;
            shake->minPercentNeeded = c.min;
            shake->maxPercentNeeded = c.max;
            return shake;
        });
        step.run.Step(5);
        // An exact comparison is right here: sin(0) is 0, and (0 + 1) / 2 is a value that a float
        // holds without rounding.
        ASSERT_EQ(shake->CurrentMeterPercentage(), 0.5f);
        step.Shake();
        // 0.5 fails as the upper end of the first band and as the lower end of the second, and
        // passes when it lies between the ends.
        EXPECT_EQ(shake->Successful(), c.successful) << c.min << " to " << c.max;
    }
}

TEST(ShakeObjective2, AnEmptyBandIsReportedAndTheShakeStillEndsIt) {
    ShakeStep step;
    step.run.ExpectError("Motion: The meter's band from 0.6 to 0.4 is empty: no shake can be perfect");
    ShakeObjective2* shake = nullptr;
    step.Load([&](Scene& s, SceneObject& o) {
        shake = step.Build<ShakeObjective2>(s, o);
        shake->minPercentNeeded = 0.6f;
        shake->maxPercentNeeded = 0.4f;
        return shake;
    });
    step.run.Step(10);
    step.Shake();
    EXPECT_FALSE(shake->Active());
    EXPECT_FALSE(shake->Successful());
    // The empty band is reported once. Neither the frames stepped nor the shake repeats it.
    EXPECT_EQ(step.run.ErrorLines().size(), 1u);
}

struct FlipStep : MotionStep {
    Cookware* pan = nullptr;
    std::vector<IngredientStateController*> food;
    std::vector<Animator*> foodAnimators;

    // One ingredient per entry, flippable or not, in the pan's list in that order.
    FlipIngredientObjective* Build(Scene& s, SceneObject& o, const std::vector<bool>& flippable) {
        SceneObject* canvas = s.CreateObject("PanCanvas");
        canvas->AddComponent<Canvas>();
        pan = UiObject(s, "Pan", canvas)->AddComponent<Cookware>();
        for (std::size_t i = 0; i < flippable.size(); ++i) {
            const std::string name = "Food" + std::to_string(i);
            // The food's picture is a child of the pan and carries the animator, the state
            // controller and, where asked for, the Flippable.
            Animator* animator = AnimatorOn(s, name, &pan->Owner(), kFoodController);
            foodAnimators.push_back(animator);
            auto* controller = animator->Owner().AddComponent<IngredientStateController>();
            controller->delayBeforeSwitch = 100;  // the test reports its states
            food.push_back(controller);
            if (flippable[i]) animator->Owner().AddComponent<Flippable>();
            auto* cookable = UiObject(s, name + "Item", canvas)->AddComponent<Cookable>();
            // Links the item in the pan's list to its picture. From the pan, the objective gets to
            // the Flippable by way of the cookable and this object.
            cookable->IngredientInCookware = &animator->Owner();
            pan->CookableIngredients.emplace_back(cookable);
        }
        auto* flip = o.AddComponent<FlipIngredientObjective>();
        flip->cookware = pan;
        return flip;
    }
};

TEST(FlipIngredientObjective, TheFlipIsChosenFromHowThePhoneIsHeldAsItBegins) {
    struct Case {
        const char* held;
        Vec3 reading;
        // When true, the flip happens as y falls below the target; when false, as y rises above
        // it.
        bool upwards;
        float target;
        float notYet;
        float flips;
    };
    // In the flat and tipped-back rows the target is 0.2 below the y at which the phone is held: 0
    // gives -0.2 and -0.5 gives -0.7. Held upright, 0.2 below -1 could not be reached, so the flip
    // goes forward past -0.6. Upside down, the target is held at 0 instead of 0.7.
    const Case cases[] = {
        {"flat, face up", {0, 0, -1}, true, -0.2f, -0.1f, -0.3f},
        {"upright", {0, -1, 0}, false, -0.6f, -0.7f, -0.5f},
        {"tipped back", {0, -0.5f, -0.87f}, true, -0.7f, -0.65f, -0.75f},
        {"upside down", {0, 0.9f, 0.3f}, true, 0, 0.1f, -0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        FlipStep step;
        // How the phone was held at loading does not count: begun by hand, later.
        Input::SetAcceleration({0.3f, 0.2f, -0.9f});
        FlipIngredientObjective* flip = nullptr;
        step.Load([&](Scene& s, SceneObject& o) {
            flip = step.Build(s, o, {true});
            // Keeps the objective from beginning with the scene, so that the reading set just
            // before Begin() is the one it goes by.
            flip->startOnEnable = false;
            return flip;
        });
        step.run.Step();
        Input::SetAcceleration(c.reading);
        step.run.Step();
        flip->Begin();
        ASSERT_TRUE(flip->Active());
        EXPECT_EQ(flip->IsFlippingUpwards(), c.upwards);
        EXPECT_FLOAT_EQ(flip->InitialTilt.y, c.target);
        // The target replaces y alone; x and z stay as they were read.
        EXPECT_FLOAT_EQ(flip->InitialTilt.x, c.reading.x);
        EXPECT_FLOAT_EQ(flip->InitialTilt.z, c.reading.z);

        Input::SetAcceleration({0, c.notYet, -0.5f});
        // Three frames short of the target: holding the phone there for a while must not flip the
        // food.
        step.run.Step(3);
        EXPECT_TRUE(flip->Active());
        EXPECT_TRUE(step.foodAnimators[0]->IsInState("Lying", 1));

        Input::SetAcceleration({0, c.flips, -0.5f});
        step.run.Step();
        EXPECT_FALSE(flip->Active());
        // The objective ends in the frame of the reading, and the animator needs one more to enter
        // its flip state. Layer 1 is the food's flip layer.
        step.run.Step();
        EXPECT_TRUE(step.foodAnimators[0]->IsInState("Flip", 1));
        EXPECT_TRUE(step.run.Logged("Flippable: Food0"));
        Input::SetAcceleration({0, -1, 0});
    }
}

TEST(FlipIngredientObjective, ATargetOnlyADeadUprightPhoneReachesFlipsForwardInstead) {
    FlipStep step;
    // 0.2 below -0.78 is -0.98, which a resting phone reaches only when it is almost exactly
    // upright.
    Input::SetAcceleration({0, -0.78f, -0.62f});
    FlipIngredientObjective* flip = nullptr;
    step.Load([&](Scene& s, SceneObject& o) { return flip = step.Build(s, o, {true}); });
    EXPECT_FALSE(flip->IsFlippingUpwards());
    EXPECT_FLOAT_EQ(flip->InitialTilt.y, -0.6f);
    std::size_t reports = 0;
    for (const std::string& line : step.run.Lines()) {
        // Matches the start of the target and the fixed wording, leaving the target's further
        // digits open.
        reports += line.rfind("Motion: The flip target -0.9", 0) == 0 &&
                           line.find("cannot be reached from how the phone is held; it flips by tipping forward past "
                                     "-0.6") != std::string::npos
                       ? 1
                       : 0;
    }
    EXPECT_EQ(reports, 1u);
    // -0.5 is above -0.6, so a single frame is enough for the forward flip.
    Input::SetAcceleration({0, -0.5f, -0.8f});
    step.run.Step();
    EXPECT_FALSE(flip->Active());
    Input::SetAcceleration({0, -1, 0});
}

TEST(FlipIngredientObjective, PerfectWhenTheLastReportedStateBeforeTheFlipWasPerfect) {
    struct Case {
        const char* what;
        std::vector<bool> flippable;
        // Food index and the state it reports, in order, before the flip.
        std::vector<std::pair<int, IngredientState>> reports;
        // Decided by the last report before the flip, whichever food it came from. Having been
        // perfect earlier does not help.
        bool successful;
        std::vector<Status> reached;
    };
    using S = IngredientState;
    const Case cases[] = {
        {"flipped raw", {true}, {}, false, {}},
        {"undercooked", {true}, {{0, S::Undercooked}}, false, {Status::Under}},
        {"perfect", {true}, {{0, S::Undercooked}, {0, S::Perfect}}, true, {Status::Under, Status::Perfect}},
        {"burnt after being perfect",
         {true},
         {{0, S::Undercooked}, {0, S::Perfect}, {0, S::Overcooked}},
         false,
         {Status::Under, Status::Perfect, Status::Over}},
        {"the food that cannot flip still counts", {true, false}, {{1, S::Perfect}}, true, {Status::Perfect}},
        {"the most recent report of any food", {true, true}, {{0, S::Perfect}, {1, S::Undercooked}}, false,
         {Status::Perfect, Status::Under}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlipStep step;
        FlipIngredientObjective* flip = nullptr;
        step.Load([&](Scene& s, SceneObject& o) { return flip = step.Build(s, o, c.flippable); });
        // Each food is set cooking, so that the check below can show that the flip stops the
        // cooking of them all.
        for (IngredientStateController* f : step.food) f->StartCooking(StateSwitchOption(false, true));
        for (const auto& [index, state] : c.reports) {
            step.food[index]->SwitchState(state);
            // A frame after each report keeps the states apart and in order in `reached`.
            step.run.Step();
        }
        Input::SetAcceleration({0, -0.4f, 0.9f});  // tipped forward past the target
        step.run.Step();
        EXPECT_FALSE(flip->Active());
        EXPECT_EQ(flip->Successful(), c.successful);
        EXPECT_EQ(step.reached, c.reached);
        // Foods without a Flippable are left out of the objective's list, although their reports
        // are still heard.
        EXPECT_EQ(flip->FlippableIngredients().size(), static_cast<std::size_t>(std::count(
                                                           c.flippable.begin(), c.flippable.end(), true)));
        // Stopped for the foods that cannot flip as well.
        for (IngredientStateController* f : step.food) EXPECT_FALSE(f->IsCooking());
        step.run.Step();
        for (std::size_t i = 0; i < c.flippable.size(); ++i) {
            EXPECT_EQ(step.foodAnimators[i]->IsInState("Flip", 1), c.flippable[i]) << i;
        }
        // Back upright, because an objective chooses its flip from how the phone is held as it
        // begins.
        Input::SetAcceleration({0, -1, 0});
    }
}

struct SlideStep : MotionStep {
    Animator* cookware = nullptr;
    Animator* prompt = nullptr;
    TransitionalStepObjective* slide = nullptr;

    // Each fixture slides one way. Without cookware, the error is declared before Load, since it
    // is reported as the objective starts.
    explicit SlideStep(TransitionalStepObjective::TransitionType type, bool withCookware = true) {
        if (!withCookware) run.ExpectError("Motion: No cookware animator to slide the cookware");
        Load([&](Scene& s, SceneObject& o) {
            SceneObject* canvas = s.CreateObject("PanCanvas");
            canvas->AddComponent<Canvas>();
            if (withCookware) cookware = AnimatorOn(s, "Pan", canvas, kCookwareController);
            prompt = AnimatorOn(s, "SwipePrompt", canvas, kPromptController);
            // Hidden until the objective shows it and triggers the direction it asks for.
            prompt->Owner().SetActive(false);
            o.AddComponent<SwipeDetector>();
            slide = o.AddComponent<TransitionalStepObjective>();
            slide->transitionType = type;
            // Still null when the step was made without cookware.
            slide->cookwareAnimator = cookware;
            slide->swipePrompt = prompt;
            // The two hints have different texts, so the one on screen tells whether the last
            // swipe was accepted.
            slide->dialogueHintOnFail.dialogueText = "The other way!";
            slide->perfectState.dialogueHint.dialogueText = "Here it comes";
            return slide;
        });
    }

    void Swipe(SwipeDirection direction) {
        // Raises the swipe event directly, without any pointer input. The two points are the same
        // for each call, so the direction given is what decides.
        SwipeDetector::OnSwipe().Raise(SwipeData{{540, 900}, {200, 900}, direction});
        run.Step();
    }
};

TEST(TransitionalStepObjective, TheCookwareSlidesAfterTheSwipeThePromptAsksFor) {
    using Type = TransitionalStepObjective::TransitionType;
    struct Case {
        Type type;
        std::vector<SwipeDirection> swipes;
        int wrongSwipes;  // before the accepted one
        const char* prompted;
        const char* slideState;
    };
    // An entrance wants a swipe to the left and an exit one to the right. A diagonal counts by its
    // sideways part, so LeftDown and RightUp are accepted, while Up and None are wrong.
    const Case cases[] = {
        {Type::Entrance, {SwipeDirection::LeftDown}, 0, "Left", "CookwareSlideIn"},
        {Type::Entrance, {SwipeDirection::Up, SwipeDirection::Right, SwipeDirection::Left}, 2, "Left",
         "CookwareSlideIn"},
        {Type::Exit, {SwipeDirection::Left, SwipeDirection::RightUp}, 1, "Right", "CookwareSlideOut"},
        {Type::Exit, {SwipeDirection::None, SwipeDirection::Right, SwipeDirection::Right}, 1, "Right",
         "CookwareSlideOut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompted + std::to_string(c.swipes.size()));
        SlideStep step(c.type);
        ASSERT_TRUE(step.slide->Active());
        EXPECT_EQ(step.readyForNext, 1);
        EXPECT_TRUE(step.slide->GetComponent<SwipeDetector>()->Enabled());
        step.run.Step();
        EXPECT_TRUE(step.prompt->Owner().ActiveSelf());
        EXPECT_TRUE(step.prompt->IsInState(c.prompted));

        for (std::size_t i = 0; i < c.swipes.size(); ++i) {
            step.Swipe(c.swipes[i]);
            // Success() turns true at the accepted swipe and stays true through any swipe after
            // it.
            EXPECT_EQ(step.slide->Success(), static_cast<int>(i) >= c.wrongSwipes) << i;
            if (static_cast<int>(i) < c.wrongSwipes) {
                EXPECT_EQ(step.HintsShown(), std::vector<std::string>{"The other way!"});
            }
        }
        step.run.Step();
        EXPECT_EQ(step.HintsShown(), std::vector<std::string>{"Here it comes"});
        // Every swipe up to the accepted one is logged; one after it is not even looked at.
        std::size_t swipesLogged = 0;
        for (const std::string& line : step.run.Lines()) swipesLogged += line.rfind("Swiped: ", 0) == 0 ? 1 : 0;
        // In the last row None is turned down, the first Right is accepted and the second is
        // ignored, so two of the three swipes are logged.
        EXPECT_EQ(swipesLogged, static_cast<std::size_t>(c.wrongSwipes + 1));
        EXPECT_TRUE(step.run.Logged("Swiped: " + std::string(ToString(c.swipes[c.wrongSwipes]))));
        EXPECT_TRUE(step.cookware->IsInState(c.slideState));
        EXPECT_FALSE(step.prompt->Owner().ActiveSelf());  // hidden as the perfect state is reached

        // Half a second of slide, then one more second.
        step.run.RunFor(1.1);
        EXPECT_TRUE(step.slide->Active());
        // 1.1 + 0.4 makes the 1.5 seconds of slide and wait, and the frames already stepped since
        // the accepted swipe carry it past the end.
        step.run.RunFor(0.4);
        EXPECT_FALSE(step.slide->Active());
        EXPECT_TRUE(step.slide->Successful());
        EXPECT_EQ(step.reached, std::vector<Status>{Status::Perfect});
        EXPECT_FALSE(step.slide->GetComponent<SwipeDetector>()->Enabled());
        // Still the one offer made at the start: reaching the perfect state does not raise it
        // again.
        EXPECT_EQ(step.readyForNext, 1);
    }
}

TEST(TransitionalStepObjective, NextWithoutACorrectSwipeFailsAndTheCookwareStillSlides) {
    using Type = TransitionalStepObjective::TransitionType;
    const std::pair<Type, const char*> cases[] = {{Type::Entrance, "CookwareSlideIn"},
                                                  {Type::Exit, "CookwareSlideOut"}};
    for (const auto& [type, slideState] : cases) {
        SlideStep step(type);
        step.Swipe(SwipeDirection::Up);
        EXPECT_TRUE(step.slide->Active());
        EXPECT_EQ(step.HintsShown(), std::vector<std::string>{"The other way!"});
        // A wrong swipe leaves the pan where it is; it is ending the objective that sends it off.
        EXPECT_TRUE(step.cookware->IsInState("Waiting"));
        step.objectives->EndCurrentObjective();
        EXPECT_FALSE(step.slide->Successful());
        EXPECT_FALSE(step.prompt->Owner().ActiveSelf());
        EXPECT_FALSE(step.slide->GetComponent<SwipeDetector>()->Enabled());
        step.run.Step();
        // The slide starts even though the objective failed, and it is visible one frame after the
        // end.
        EXPECT_TRUE(step.cookware->IsInState(slideState));
        // Swipes after the end reach it no more.
        step.Swipe(SwipeDirection::Left);
        step.Swipe(SwipeDirection::Right);
        // The one swipe made while the objective was active is in the log, so the missing Left and
        // Right show that it stopped listening when it ended.
        EXPECT_EQ(step.run.CountLogged("Swiped: Up"), 1u);
        EXPECT_FALSE(step.run.LoggedContaining("Swiped: Left"));
        EXPECT_FALSE(step.run.LoggedContaining("Swiped: Right"));
    }
}

TEST(TransitionalStepObjective, WithoutACookwareAnimatorItSaysSoAndStillMovesOn) {
    SlideStep step(TransitionalStepObjective::TransitionType::Entrance, false);
    EXPECT_TRUE(step.run.Logged("Motion: No cookware animator to slide the cookware"));
    step.Swipe(SwipeDirection::Left);
    // With no slide to wait for, the objective still ends by itself within two seconds of the
    // accepted swipe, and as a success.
    EXPECT_TRUE(step.run.RunUntil([&] { return !step.slide->Active(); }, 2));
    EXPECT_TRUE(step.slide->Successful());
}

}  // namespace
}  // namespace simmer::hud_test
