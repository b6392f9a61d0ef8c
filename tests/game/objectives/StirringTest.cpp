/*
 * Tests two ways of stirring that drive the same progress meter: one objective counts clockwise
 * circles, the other measures how long the spoon has been mixing. The first fixture puts a spoon
 * and a meter into the kitchen scene, creates the objective under test and records its ready
 * signals and the states it reaches. Tests then feed it either through simulated finger movement
 * or directly, by calling the stir handler or setting the mixing time. The second fixture adds
 * food to the pot, so the effect of the mixing time on each ingredient can be checked as well. A
 * frame has to run after the objective is made before it is active, and the stir-fry tests must
 * also wait until the spoon is released.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/data/Template.h"
#include "engine/ui/Text.h"
#include "game/framework/DisableAnimation.h"
#include "game/hud/DialogueHintDisplay.h"
#include "game/hud/DialogueHintManager.h"
#include "game/hud/ProgressMeter.h"
#include "game/hud/ProgressMeterSection.h"
#include "game/input/CircleGestureDetector.h"
#include "game/kitchen/IngredientDetector.h"
#include "game/kitchen/IngredientStateController.h"
#include "game/kitchen/KitchenUtensil.h"
#include "game/kitchen/SpoonKitchenUtensil.h"
#include "game/objectives/StirFryObjective.h"
#include "game/objectives/StirObjective.h"
#include "tests/game/KitchenFixture.h"

namespace simmer::kitchen_test {
namespace {

constexpr Vec2 kPotCentre{540, 600};
constexpr float kStirRadius = 130;  // a loop of it is longer than a quarter of the screen's sides

// The spoon slides in on "SlideIn" for a quarter second.
constexpr const char* kSpoonController = R"({
  "parameters": [ { "name": "SlideIn", "type": "trigger" } ],
  "clips": [ { "name": "In", "length": 0.25 } ],
  "layers": [ { "states": [ { "name": "Resting" }, { "name": "SlideIn", "clip": "In" } ],
    "fromAny": [ { "to": "SlideIn", "conditions": [ { "parameter": "SlideIn" } ] } ] } ]
})";

// No transition reads the parameter. The tests judge the food by its CurrentState and not by what
// the animator plays.
constexpr const char* kFoodController = R"({
  "parameters": [ { "name": "State", "type": "int" } ],
  "layers": [ { "states": [ { "name": "Any" } ] } ]
})";

// The pot of KitchenScene, a draggable spoon resting in it and a meter of 1000
// units (indicator from 50) on a panel that the objective shows.
struct Stirring : KitchenScene {
    // These initialisers use the scene and canvas of the base fixture, which is fully built before
    // them.
    SceneObject* spoonObject = UiObject(scene, "Spoon", canvas);
    KitchenUtensil* utensil = nullptr;
    SpoonKitchenUtensil* mixer = nullptr;
    Draggable* draggable = nullptr;
    SceneObject* meterPanel = UiObject(scene, "MeterPanel", canvas);
    ProgressMeter* meter = nullptr;
    UiRect* indicator = nullptr;
    // A counter and not a flag, so that a signal sent twice is noticed.
    int readyForNext = 0;
    std::vector<ObjectiveState::Status> reached;

    Stirring() {
        // The spoon rests at (670, 600), exactly where a circle around the pot's centre begins, so
        // pressing there picks it up.
        Place(spoonObject, kPotCentre + Vec2{kStirRadius, 0}, {60, 60});
        spoonObject->AddComponent<BoxCollider2D>();
        draggable = spoonObject->AddComponent<Draggable>();
        utensil = spoonObject->AddComponent<KitchenUtensil>();
        // It touches food wherever it is in the pot.
        spoonObject->AddComponent<IngredientDetector>();
        auto* animator = spoonObject->AddComponent<Animator>();
        animator->controller = hud_test::LoadController("SpoonSlide", kSpoonController);
        spoonObject->AddComponent<DisableAnimation>();
        mixer = spoonObject->AddComponent<SpoonKitchenUtensil>();

        // Hidden at first, so a test can tell that the objective shows the panel when it begins
        // and hides it again when it ends.
        meterPanel->SetActive(false);
        SceneObject* root = UiObject(scene, "Meter", meterPanel);
        meter = root->AddComponent<ProgressMeter>();
        SceneObject* bands = UiObject(scene, "Bands", root);
        // With a height of 1000, one unit of indicator movement is a thousandth of the meter.
        bands->GetComponent<UiRect>()->size = {100, 1000};
        bands->AddComponent<Image>();
        UiObject(scene, "Perfect", bands)->AddComponent<ProgressMeterSection>()->state = ProgressMeterState::Perfect;
        indicator = UiObject(scene, "Indicator", root)->GetComponent<UiRect>();
        indicator->offset = {7, 50};
        meter->progressMeterSections = bands->GetComponent<UiRect>();
        meter->progressIndicator = indicator;
        run.Step();
    }

    // The indicator's starting height of 50 counts as zero, so an offset of 955 reads as 0.905.
    float MeterAt() const { return (indicator->offset.y - 50) / 1000; }

    // An objective of type T on an object of its own, set up by `configure` before it is created.
    template <class T>
    T* Objective(const std::function<void(T&, SceneObject&)>& configure) {
        // The object's name opens the messages that the tests look for, such as "Stir - Stir 2",
        // for both kinds of objective.
        SceneObject* o = scene.CreateObject("Stir");
        o->SetActive(false);
        T* objective = o->AddComponent<T>();
        objective->progressMeter = meter;
        configure(*objective, *o);
        // The qualified name is needed because inside this struct a plain Objective means the
        // member template. The counter is bound before activation, so a signal sent during it is
        // counted too.
        objective->OnReadyForNext.AddListener([this](simmer::Objective*) { ++readyForNext; });
        o->SetActive(true);
        // The recorders are attached after activation, so a state reached while the object is
        // being switched on would not be in the list.
        for (ObjectiveState* state : objective->ObjectiveStates) {
            state->OnStateReached.AddListener([this](ObjectiveState* s) { reached.push_back(s->StatusType()); });
        }
        return objective;
    }

    StirObjective* Stir(int required = 5, bool withImage = false) {
        return Objective<StirObjective>([&](StirObjective& stir, SceneObject& o) {
            o.AddComponent<CircleGestureDetector>();
            stir.requiredStirCount = required;
            stir.spoon = utensil;
            if (withImage) {
                stir.waterThickenedImage = UiObject(scene, "Sauce", canvas)->AddComponent<Image>();
                // The colour starts fully transparent, so any opacity seen later comes from the
                // stirring, while the red part shows that the tint is kept.
                stir.waterThickenedImage->color = {0.6f, 0.4f, 0.2f, 0};
            }
        });
    }

    // One finger: pressed at the circle's rightmost point, a turn in 40 steps, let go.
    void Circle(Vec2 centre, bool clockwise) {
        // Whatever lies under this first point is what the finger takes hold of, so the caller
        // decides by placing the spoon whether it is held.
        Input::PressPointer(centre + Vec2{kStirRadius, 0});
        run.Step();
        for (int i = 1; i <= 40; ++i) {
            // Each step turns 9 degrees, with a negative angle for clockwise. Step 10 of a
            // clockwise turn is at -90 degrees, 130 units below the centre, and step 40 is back at
            // the start.
            const float a = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / 40 * (clockwise ? -1.0f : 1.0f);
            Input::MovePointer(centre + Vec2{std::cos(a), std::sin(a)} * kStirRadius);
            run.Step();
        }
        Input::ReleasePointer(centre + Vec2{kStirRadius, 0});
        run.Step(2);
    }
};

TEST(StirObjective, CountsClockwiseCirclesOnlyWithTheSpoonHeldInThePot) {
    Stirring s;
    StirObjective* stir = s.Stir();
    s.run.Step();
    ASSERT_TRUE(stir->Active());
    ASSERT_TRUE(s.utensil->InCookware());
    EXPECT_TRUE(s.meterPanel->ActiveSelf());
    EXPECT_TRUE(stir->GetComponent<CircleGestureDetector>()->Enabled());
    // No picture was given to this objective, and that is only logged, not treated as an error.
    EXPECT_TRUE(s.run.Logged("Image not set"));

    struct Case {
        const char* what;
        Vec2 centre;
        bool clockwise;
        bool holdSpoon;
        // A running total, since all cases share one objective: a case that counts nothing repeats
        // the 1 before it.
        int count;
    };
    const Vec2 counter{540, 1400};
    for (const Case& c : {
             Case{"clockwise, spoon held in the pot", kPotCentre, true, true, 1},
             Case{"counter-clockwise", kPotCentre, false, true, 1},
             Case{"clockwise beside the resting spoon", kPotCentre + Vec2{0, 20}, true, false, 1},
             Case{"clockwise with the spoon held over the counter", counter, true, true, 1},
             Case{"clockwise again in the pot", kPotCentre, true, true, 2},
         }) {
        SCOPED_TRACE(c.what);
        // Brought to where the finger starts, or left out of its way.
        const Vec2 start = c.centre + Vec2{kStirRadius, 0};
        // Left out of the way, the spoon lies at (420, 600) while the press comes down at (670,
        // 620), 250 units to its right. The circle later passes over the spoon, but the press did
        // not begin on it.
        s.spoonObject->transform.SetPosition(c.holdSpoon ? start : kPotCentre + Vec2{-120, 0});
        s.run.Step(2);
        const std::size_t loops = s.run.CountLogged("Circle gesture detected.");
        s.Circle(c.centre, c.clockwise);
        EXPECT_EQ(s.run.CountLogged("Circle gesture detected."), loops + 1);  // every case drew one loop
        EXPECT_EQ(stir->CurrentCount(), c.count);
    }
    EXPECT_EQ(s.readyForNext, 1);  // at the first stir only
    EXPECT_TRUE(s.run.Logged("Stir - Stir 2"));
}

// A circle the wrong way with the spoon in hand counts nothing, and the cook
// says which way stirs; once shown, the same line is not repeated while it is up.
TEST(StirObjective, ACounterClockwiseCircleCountsNothingAndSaysWhichWayStirs) {
    Stirring s;
    Template* bubble = Template::FromBuilder("Bubble", [](SceneObject& root) {
        root.AddComponent<UiRect>();
        auto* display = root.AddComponent<DialogueHintDisplay>();
        display->dialogueText = UiObject(root.GetScene(), "Text", &root)->AddComponent<Text>();
    });
    SceneObject* hintObject = s.scene.CreateObject("Hints");
    hintObject->SetActive(false);
    auto* hints = hintObject->AddComponent<DialogueHintManager>();
    hints->dialogueHintPanel = UiObject(s.scene, "HintPanel", s.canvas);
    hints->dialogueHintDisplayPrefab = bubble;
    hintObject->SetActive(true);
    StirObjective* stir = s.Stir();
    stir->counterClockwiseHint.dialogueText = "The other way round: clockwise.";
    s.run.Step();
    // Bubbles that are gone or no longer shown are skipped, so the result holds just the lines the
    // player can see now.
    auto shown = [&] {
        std::vector<std::string> texts;
        for (const Ref<DialogueHintDisplay>& ref : hints->Bubbles()) {
            if (const DialogueHintDisplay* b = ref.Get(); b && b->Shown()) texts.push_back(b->dialogueText->text);
        }
        return texts;
    };
    const Vec2 start = kPotCentre + Vec2{kStirRadius, 0};

    // Not held: a circle the wrong way says nothing either.
    s.spoonObject->transform.SetPosition(kPotCentre + Vec2{-120, 0});
    // The frames let the spoon's new position take effect before the finger comes down.
    s.run.Step(2);
    s.Circle(kPotCentre + Vec2{0, 20}, false);
    EXPECT_TRUE(shown().empty());

    s.spoonObject->transform.SetPosition(start);
    s.run.Step(2);
    s.Circle(kPotCentre, false);
    // A wrong circle must not ask to move on either, as that signal belongs to the first stir that
    // counts.
    EXPECT_EQ(stir->CurrentCount(), 0);
    EXPECT_EQ(s.readyForNext, 0);
    EXPECT_EQ(shown(), std::vector<std::string>{"The other way round: clockwise."});
    EXPECT_EQ(s.run.CountLogged("Stir - Circle the wrong way"), 1u);
    s.Circle(kPotCentre, false);
    // The second wrong circle falls while the line is still up, so there is still just one bubble.
    EXPECT_EQ(shown().size(), 1u);
    // The wrong circles leave nothing behind: the next one in the right direction counts as the
    // first stir.
    s.Circle(kPotCentre, true);
    EXPECT_EQ(stir->CurrentCount(), 1);
}

TEST(StirObjective, TheMeterRisesToTheMiddleOfThePerfectBandAtTheRequiredCount) {
    Stirring s;
    StirObjective* stir = s.Stir(5, true);
    s.run.Step();
    // The limit is the required count divided by the middle of the perfect band. That middle is
    // (0.635 + 0.874) / 2 = 0.7545, and 5 / 0.7545 is about 6.627.
    EXPECT_NEAR(stir->StirCountLimit(), 6.627f, 0.001f);
    EXPECT_TRUE(s.run.Logged("Stir Count Limit: 6.626905"));
    EXPECT_FALSE(s.run.Logged("Image not set"));
    // The spoon is put in the pot and in the hand directly, because a stir counts only with both.
    // This way OnStir can be called without drawing circles.
    s.utensil->SetInCookware(true);
    s.draggable->SetGrabbed(true);
    const Image* sauce = stir->waterThickenedImage.Get();
    // Each stir adds 1 / 6.627, about 0.151, so the fifth lands on 0.755. The sixth reaches 0.905
    // and further stirs leave the meter there.
    const float expected[] = {0.151f, 0.302f, 0.453f, 0.604f, 0.755f, 0.905f, 0.905f, 0.905f};
    for (int i = 0; i < 8; ++i) {
        stir->OnStir();
        s.run.Step();
        EXPECT_NEAR(s.MeterAt(), expected[i], 0.001f) << "stir " << i + 1;
        EXPECT_NEAR(sauce->color.a, expected[i], 0.001f) << "stir " << i + 1;
        EXPECT_FLOAT_EQ(sauce->color.r, 0.6f);
    }
    EXPECT_NEAR(s.MeterAt(), s.meter->PerfectMid() * 6 / 5, 0.001f);
    // The perfect state is announced once, although the stirring goes on past it.
    EXPECT_EQ(s.reached, std::vector<ObjectiveState::Status>{ObjectiveState::Status::Perfect});
    EXPECT_EQ(s.run.CountLogged("Stir is at Perfect State"), 1u);
    EXPECT_EQ(s.readyForNext, 1);
}

TEST(StirObjective, OnlyTheRequiredCountSucceeds) {
    struct Case {
        int stirs;
        bool successful;
    };
    // Success needs the exact count: 4 is one short of the required 5, and 6 is one too many.
    for (const Case& c : {Case{0, false}, Case{4, false}, Case{5, true}, Case{6, false}}) {
        SCOPED_TRACE(c.stirs);
        Stirring s;
        StirObjective* stir = s.Stir();
        s.run.Step();
        s.utensil->SetInCookware(true);
        s.draggable->SetGrabbed(true);
        // The stirs follow each other without a frame between them, so the count cannot depend on
        // frames passing.
        for (int i = 0; i < c.stirs; ++i) stir->OnStir();
        s.run.Step();
        stir->End();
        EXPECT_EQ(stir->Successful(), c.successful);
        EXPECT_FALSE(s.meterPanel->ActiveSelf());
        EXPECT_FALSE(stir->GetComponent<CircleGestureDetector>()->Enabled());
        // Once ended, circles count no more.
        stir->OnStir();
        EXPECT_EQ(stir->CurrentCount(), c.stirs);
    }
}

TEST(StirObjective, ARequiredCountBelowOneOrAMeterWithoutAPerfectBandIsReportedAndFails) {
    struct Case {
        int required;
        float perfectMin, perfectMax;
        const char* error;
    };
    // A count of 0 would put the limit at 0, and a band from 0.5 to 0.5 has no width. In both
    // cases there is no usable perfect range.
    for (const Case& c : {Case{0, 0.635f, 0.874f, "Stir: The required stir count must be at least 1, not 0"},
                          Case{5, 0.5f, 0.5f, "Stir: The progress meter Meter has no perfect band (0.5 to 0.5)"}}) {
        SCOPED_TRACE(c.error);
        Stirring s;
        s.run.ExpectError(c.error);
        // Changed before the objective is made, so the altered band is already there when the
        // objective first looks at the meter.
        s.meter->perfectMin = c.perfectMin;
        s.meter->perfectMax = c.perfectMax;
        StirObjective* stir = s.Stir(c.required);
        // Several frames run, so that a message repeated every frame would show up in the count
        // below.
        s.run.Step(3);
        EXPECT_EQ(s.run.CountLogged(c.error), 1u);
        // Not stuck: the player may move on at once, and nothing counts as perfect.
        EXPECT_EQ(s.readyForNext, 1);
        EXPECT_TRUE(s.reached.empty());
        stir->End();
        EXPECT_FALSE(stir->Successful());
    }
}

// Two ingredients dropped into the pot, each a picture with its own food controller;
// the onion's has a second, on an inactive part of it that is not collected.
struct StirFrying : Stirring {
    std::vector<IngredientStateController*> food;
    IngredientStateController* hidden = nullptr;

    StirFrying() {
        AnimationController* controller = hud_test::LoadController("Food", kFoodController);
        for (const char* name : {"Carrot", "Onion"}) {
            Cookable* cookable = Ingredient(name, {200, 1500});
            SceneObject* picture = cookable->IngredientInCookware.Get();
            picture->AddComponent<Animator>()->controller = controller;
            food.push_back(picture->AddComponent<IngredientStateController>());
            cookware->CookableIngredients.emplace_back(cookable);
        }
        cookware->CookableIngredients.emplace_back(cookware->CookableIngredients.back().Get());  // dropped twice
        // The last picture added is the onion's, so the inactive part hangs under the onion.
        SceneObject* part = UiObject(scene, "Skin", &food.back()->Owner());
        part->SetActive(false);
        part->AddComponent<Animator>()->controller = controller;
        hidden = part->AddComponent<IngredientStateController>();
        // Just the two pictures are switched on. The skin stays off and is later expected to
        // remain raw while the onion around it changes.
        for (IngredientStateController* f : food) f->Owner().SetActive(true);
        run.Step();
    }

    StirFryObjective* Fry() {
        return Objective<StirFryObjective>([&](StirFryObjective& fry, SceneObject&) { fry.spoon = mixer; });
    }
    // Begins the objective and waits out the spoon's slide-in and release.
    void Released() {
        // This frame lets the objective begin and take the spoon out of use. The helper therefore
        // has to be called while the spoon is still sliding in, or its first check fails.
        run.Step();
        // A failed assertion here returns from this helper only; the calling test carries on with
        // its next line.
        ASSERT_FALSE(mixer->Enabled());
        ASSERT_TRUE(run.RunUntil([&] { return mixer->Enabled(); }, 2));
    }
};

TEST(StirFryObjective, TheSpoonMeasuresOnlyOnceSlidInAndTheMeterFollowsItsMixing) {
    StirFrying s;
    // A leftover of 7 s would lie inside the perfect window, so a missing reset would make the
    // objective look almost done from the start.
    s.mixer->MixDuration = 7;  // left from stirring before
    StirFryObjective* fry = s.Fry();
    // The window is the perfect band times a duration limit of 10: 0.635 gives 6.35 s and 0.874
    // gives 8.74 s.
    EXPECT_FLOAT_EQ(fry->MinDuration(), 6.35f);
    EXPECT_FLOAT_EQ(fry->MaxDuration(), 8.74f);
    s.run.Step();
    EXPECT_EQ(s.mixer->MixDuration, 0);
    EXPECT_FALSE(s.mixer->Enabled());
    EXPECT_TRUE(s.spoonObject->GetComponent<Animator>()->IsInState("SlideIn"));
    EXPECT_TRUE(s.run.Logged("Total ingredients: 1"));
    EXPECT_EQ(s.run.CountLogged("Total ingredients: 2"), 2u);  // the onion a second time adds nothing
    EXPECT_EQ(fry->Ingredients().size(), 2u);

    s.run.RunFor(0.3);  // slid in, not yet released
    EXPECT_FALSE(s.mixer->Enabled());
    s.Released();
    EXPECT_TRUE(s.reached.empty());

    // Stirred through the pot: 2 s of mixing ask to go on, once.
    const Vec2 start = s.spoonObject->transform.Position();
    for (int frame = 0; frame < 150; ++frame) {
        // The spoon jumps between 4 units right and 4 units left of its start, so it moves in
        // every frame and keeps mixing without leaving the pot.
        s.spoonObject->transform.SetPosition(start + Vec2{frame % 2 == 0 ? 4.0f : -4.0f, 0});
        s.run.Step();
        // By frame 100 about 1.7 s have been mixed, still short of the 2 s that ask to go on. The
        // meter should read about 0.17.
        if (frame == 100) {
            EXPECT_NEAR(s.MeterAt(), s.mixer->MixDuration / 10, 0.002f);
            EXPECT_EQ(s.readyForNext, 0);
        }
    }
    EXPECT_TRUE(s.mixer->IsMixing);
    // 150 frames at 60 a second are 2.5 s, which is past the 2 s mark but far below the window, so
    // just the under state is reached.
    EXPECT_NEAR(s.mixer->MixDuration, 2.5f, 0.05f);
    EXPECT_EQ(s.readyForNext, 1);
    EXPECT_EQ(s.reached, std::vector<ObjectiveState::Status>{ObjectiveState::Status::Under});
}

TEST(StirFryObjective, ASpoonPutAwayOrWithItsAnimatorOffIsStillReleased) {
    struct Case {
        const char* what;
        bool putAway;
        bool animatorOff;
        double releasedAfter;  // seconds from the objective's begin, within a frame or two
    };
    // The spoon that was put away is switched on again and slides in for 0.25 s, then waits about
    // 0.1 s more. With the animator off there is no slide, which leaves the 0.1 s alone.
    for (const Case& c :
         {Case{"put away", true, false, 0.35}, Case{"animator off, nothing to switch it on", false, true, 0.1}}) {
        SCOPED_TRACE(c.what);
        StirFrying s;
        if (c.animatorOff) {
            s.spoonObject->GetComponent<Animator>()->SetEnabled(false);
            Destroy(s.spoonObject->GetComponent<DisableAnimation>());
        }
        if (c.putAway) s.spoonObject->SetActive(false);
        s.run.Step();
        s.Fry();
        s.run.Step();
        EXPECT_TRUE(s.spoonObject->ActiveSelf());
        ASSERT_FALSE(s.mixer->Enabled());
        double waited = 0;
        // The wait is capped at 2 s, so a spoon that is never released fails the check below and
        // does not hang the test.
        while (!s.mixer->Enabled() && waited < 2) {
            s.run.Step();
            waited += 1.0 / 60;
        }
        // The tolerance is a little over two frames, which together last about 0.033 s.
        EXPECT_NEAR(waited, c.releasedAfter, 0.04);
    }
}

TEST(StirFryObjective, ThePerfectAndOverWindowsSwitchTheFoodOnceEachInTurn) {
    StirFrying s;
    StirFryObjective* fry = s.Fry();
    s.Released();
    using S = ObjectiveState::Status;
    struct Case {
        float mixed;
        std::vector<S> reached;
        IngredientState food;
    };
    // All cases run on one objective, so the reached states pile up. Both ends of the window still
    // count as perfect, and 8.75 is just past it. The last case goes back to 7, inside the window,
    // and the food stays overcooked.
    for (const Case& c : {Case{1.9f, {}, IngredientState::Raw}, Case{2.1f, {S::Under}, IngredientState::Raw},
                          Case{6.3f, {S::Under}, IngredientState::Raw},
                          Case{fry->MinDuration(), {S::Under, S::Perfect}, IngredientState::Perfect},
                          Case{fry->MaxDuration(), {S::Under, S::Perfect}, IngredientState::Perfect},
                          Case{8.75f, {S::Under, S::Perfect, S::Over}, IngredientState::Overcooked},
                          Case{7, {S::Under, S::Perfect, S::Over}, IngredientState::Overcooked}}) {
        SCOPED_TRACE(c.mixed);
        s.mixer->MixDuration = c.mixed;
        // Three frames at the same duration would reveal a state that is announced again in every
        // frame.
        s.run.Step(3);
        EXPECT_EQ(s.reached, c.reached);
        for (IngredientStateController* f : s.food) EXPECT_EQ(f->CurrentState, c.food);
    }
    EXPECT_EQ(s.hidden->CurrentState, IngredientState::Raw);
    // The onion was dropped twice, yet it is switched once for each state.
    EXPECT_EQ(s.run.CountLogged("OnionInPot is now Perfect"), 1u);
    EXPECT_EQ(s.run.CountLogged("OnionInPot is now Overcooked"), 1u);
}

TEST(StirFryObjective, SucceedsOnlyWhenEndedInsideTheWindow) {
    struct Case {
        float mixed;
        bool successful;
    };
    for (const Case& c : {Case{6.3f, false}, Case{-1, true}, Case{7.5f, true}, Case{-2, true}, Case{9, false}}) {
        StirFrying s;
        StirFryObjective* fry = s.Fry();
        s.Released();
        // The window's edges are known only once the objective exists, so -1 and -2 in the table
        // stand for its lower and upper end. Both edges must succeed.
        const float mixed = c.mixed == -1 ? fry->MinDuration() : c.mixed == -2 ? fry->MaxDuration() : c.mixed;
        SCOPED_TRACE(mixed);
        s.mixer->MixDuration = mixed;
        s.run.Step();
        fry->End();
        EXPECT_EQ(fry->Successful(), c.successful);
        EXPECT_EQ(s.mixer->MixDuration, 0);  // reset after the verdict
        EXPECT_FALSE(s.meterPanel->ActiveSelf());
    }
}

TEST(StirFryObjective, ANonPositiveLimitOrAMeterWithoutABandIsReportedOnceAndFails) {
    struct Case {
        float limit, perfectMin, perfectMax;
        const char* error;
    };
    // The first case leaves no time to measure against; the second has a band that ends before it
    // begins.
    for (const Case& c : {Case{0, 0.635f, 0.874f, "Stir: Duration limit cannot be less than or equal to zero."},
                          Case{10, 0.9f, 0.4f, "Stir: The progress meter Meter has no perfect band (0.9 to 0.4)"}}) {
        SCOPED_TRACE(c.error);
        StirFrying s;
        s.run.ExpectError(c.error);
        s.meter->perfectMin = c.perfectMin;
        s.meter->perfectMax = c.perfectMax;
        StirFryObjective* fry = s.Objective<StirFryObjective>([&](StirFryObjective& f, SceneObject&) {
            f.spoon = s.mixer;
            f.durationLimit = c.limit;
        });
        // Even an objective that cannot succeed has to give the spoon back.
        s.Released();
        // With a limit of 10 and the usual band, these durations would pass through the under,
        // perfect and over states. Here none may be reached, and the food must stay raw.
        for (float mixed : {0.0f, 3.0f, 7.0f, 12.0f}) {
            s.mixer->MixDuration = mixed;
            s.run.Step(2);
        }
        EXPECT_EQ(s.run.CountLogged(c.error), 1u);
        // The single signal lets the player move on, although ending the objective still counts as
        // a failure.
        EXPECT_EQ(s.readyForNext, 1);
        EXPECT_TRUE(s.reached.empty());
        for (IngredientStateController* f : s.food) EXPECT_EQ(f->CurrentState, IngredientState::Raw);
        fry->End();
        EXPECT_FALSE(fry->Successful());
    }
}

}  // namespace
}  // namespace simmer::kitchen_test
