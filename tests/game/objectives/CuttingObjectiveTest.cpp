/*
 * Plays the chopping and mincing objectives with simulated presses and swipes, and drives a
 * ChoppingStep by calling its methods directly. ChopStep, MinceStep and ChoppingRun each build a
 * small scene, attach counting listeners and step one frame, so a test starts with the objective
 * already running. Pointer input is set through static Input calls and takes effect when a frame
 * is stepped. Results are read from the counters, the log, and the sprite or animator controller
 * on display.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "game/framework/SingletonManager.h"
#include "game/hud/ProgressBar.h"
#include "game/input/SwipeDetector.h"
#include "game/input/SwipeDirectionListener.h"
#include "game/input/Swipeable.h"
#include "game/objectives/ChopIngredientObjective.h"
#include "game/objectives/Choppable.h"
#include "game/objectives/ChoppingStep.h"
#include "game/objectives/MinceIngredientObjective.h"
#include "game/objectives/Minceable.h"
#include "tests/game/HudFixture.h"
#include "tests/game/SceneBuilding.h"

namespace simmer::hud_test {
namespace {

// A controller with the "Mince" trigger that the mincing sets on every tap.
AnimationController* Look(const std::string& name) {
    // The Idle state has no clip, and the looks differ by name alone, so a test tells them apart
    // by comparing controller pointers.
    return LoadController(name, R"({
      "parameters": [ { "name": "Mince", "type": "trigger" } ],
      "layers": [ { "states": [ { "name": "Idle" } ] } ] })");
}

void Tap(testing::TestRun& run, Vec2 at = {540, 960}) {
    // The press and the release get a frame each, so that code looking at the pointer once per
    // frame meets both. The default point is where a canvas child with no offset lies.
    Input::PressPointer(at);
    run.Step();
    Input::ReleasePointer(at);
    run.Step();
}

void Swipe(testing::TestRun& run, Vec2 travel) {
    const Vec2 from{540, 960};
    // The swipe is made of its two end points, with no movement reported between them, so the
    // direction has to come from the difference between press and release.
    Input::PressPointer(from);
    run.Step();
    Input::ReleasePointer(from + travel);
    run.Step();
}

// Pointer y grows upwards, so a downward swipe has a negative y.
const Vec2 kDown{0, -200}, kRight{200, 0}, kUp{0, 200};

// A step with one chopping objective: an ingredient of four slice states cut
// by a downward, a rightward and a downward swipe, with its swipe hint.
struct ChopStep : HudRun {
    ObjectiveManager* manager = nullptr;
    ChopIngredientObjective* objective = nullptr;
    Choppable* ingredient = nullptr;
    Swipeable* target = nullptr;
    Animator* prompt = nullptr;
    std::vector<Sprite*> looks;
    std::vector<AnimationController*> hints;
    // Counted by the listeners attached at the end of the constructor.
    int cuts = 0, ends = 0, readyForNext = 0;

    // With `pictures`, the ingredient names its states' looks (all of them, or `pictures` of them).
    explicit ChopStep(bool tap = false, std::size_t pictures = 0) {
        // One wanted swipe per slice state. The fourth state is the finished look and asks for
        // none, which is why four states take three cuts.
        const SwipeDirection wanted[] = {SwipeDirection::Down, SwipeDirection::Right, SwipeDirection::Down,
                                         SwipeDirection::None};
        for (int i = 0; i < 4; ++i) {
            looks.push_back(Assets::Create<Sprite>("Slice" + std::to_string(i)));
            hints.push_back(LoadController("Hint" + std::to_string(i), R"({ "layers": [ { "states": [ { "name": "Show" } ] } ] })"));
        }
        testing::LoadBuiltScene(run, "Chop", [&](Scene& s) {
            s.CreateObject("Kitchen")->AddComponent<Kitchen>();
            s.CreateObject("Input")->AddComponent<SwipeDetector>();
            s.CreateObject("Relay")->AddComponent<SwipeDirectionListener>();
            SceneObject* root = s.CreateObject("Objectives");
            manager = root->AddComponent<ObjectiveManager>();
            objective = s.CreateObject("ChopCarrot", root)->AddComponent<ChopIngredientObjective>();
            objective->tap = tap;
            SceneObject* canvas = s.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            SceneObject* carrot = UiObject(s, "Carrot", canvas);
            carrot->AddComponent<Image>();
            target = carrot->AddComponent<Swipeable>();
            ingredient = carrot->AddComponent<Choppable>();
            for (int i = 0; i < 4; ++i) {
                SceneObject* state = UiObject(s, "State" + std::to_string(i), carrot);
                // When pictures are given, the states start with no sprite, so a look found on
                // them later must have come from slicePictures.
                state->AddComponent<Image>()->sprite = pictures ? nullptr : looks[i];
                auto* how = state->AddComponent<Swipeable>();
                how->SwipeDirection = wanted[i];
                how->SwipeAnimatorPrompt = hints[i];
                // The states stay switched off. What the player sees is the ingredient's own
                // Image, which Shown() reads.
                state->SetActive(false);
                ingredient->currentIngredientState.emplace_back(state);
            }
            SceneObject* hint = UiObject(s, "SwipeHint", canvas);
            prompt = hint->AddComponent<Animator>();
            ingredient->swipePrompt = hint;
            // Copies the first `pictures` looks: 0 leaves the list empty, and 3 leaves the last
            // state without a picture.
            ingredient->slicePictures.assign(looks.begin(), looks.begin() + static_cast<std::ptrdiff_t>(pictures));
            // Hidden to begin with, so that the objective has to bring the ingredient out when it
            // starts.
            carrot->SetActive(false);
            objective->ingredientToSlice = ingredient;
        });
        // Attached once the scene is loaded and before the first frame is stepped, so anything
        // raised during loading itself would not be counted.
        ingredient->onIngredientChop.AddListener([this] { ++cuts; });
        ingredient->onIngredientChopEnd.AddListener([this] { ++ends; });
        objective->OnReadyForNext.AddListener([this](Objective*) { ++readyForNext; });
        run.Step();
    }
    Sprite* Shown() const { return ingredient->GetComponent<Image>()->sprite; }
};

TEST(ChopIngredientObjective, ThreeCorrectSwipesCutFourSliceStates) {
    ChopStep step;
    ASSERT_TRUE(step.objective->Active());
    EXPECT_TRUE(step.ingredient->Owner().ActiveSelf());
    EXPECT_EQ(step.ingredient->MaxIngredientSlices(), 4);
    // Before any cut the ingredient already wears the first state's look, wants the first state's
    // swipe and shows its hint.
    EXPECT_EQ(step.Shown(), step.looks[0]);
    EXPECT_EQ(step.target->SwipeDirection, SwipeDirection::Down);
    EXPECT_EQ(step.prompt->controller, step.hints[0]);

    Swipe(step.run, kRight);  // wrong direction
    Swipe(step.run, kUp);
    EXPECT_EQ(step.cuts, 0);
    EXPECT_EQ(step.Shown(), step.looks[0]);

    const Vec2 cutting[] = {kDown, kRight, kDown};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(step.ingredient->IsChopped());
        Swipe(step.run, cutting[i]);
        EXPECT_EQ(step.cuts, i + 1);
        EXPECT_EQ(step.Shown(), step.looks[i + 1]);
    }
    // One more frame, so that the report following the last cut is in the log before it is read.
    step.run.Step();
    EXPECT_TRUE(step.run.Logged("ChopCarrot is at Perfect State"));
    EXPECT_EQ(step.readyForNext, 1);
    EXPECT_EQ(step.ends, 1);
    EXPECT_TRUE(step.ingredient->IsChopped());
    EXPECT_EQ(step.target->SwipeDirection, SwipeDirection::None);
    EXPECT_FALSE(step.prompt->Owner().ActiveSelf());

    for (Vec2 any : {kDown, kRight, kUp}) Swipe(step.run, any);
    // Calling the cut directly, past the swipe check, must not go beyond the last state either:
    // the count stays at 3.
    step.ingredient->OnChop();
    EXPECT_EQ(step.cuts, 3);
    EXPECT_EQ(step.ingredient->sliceCount, 3);

    step.manager->EndCurrentObjective();
    EXPECT_TRUE(step.run.Logged("ChopCarrot - Successful"));
    EXPECT_FALSE(step.ingredient->Owner().ActiveSelf());
}

TEST(ChopIngredientObjective, InTapModeAPressCutsAndSwipesStillDo) {
    ChopStep step(true);
    Tap(step.run);  // a swipe of no travel: only the press cuts
    EXPECT_EQ(step.cuts, 1);
    EXPECT_EQ(step.target->SwipeDirection, SwipeDirection::Right);
    // One press and release makes two cuts here. The first tap left Right as the wanted swipe;
    // this press cuts and moves on to Down; the release 200 lower is then a downward swipe and
    // makes the third cut.
    Input::PressPointer({540, 960});
    step.run.Step();
    EXPECT_EQ(step.cuts, 2);
    Input::ReleasePointer({540, 760});  // the swipe that the press has just made the wanted one
    step.run.Step();
    EXPECT_EQ(step.cuts, 3);
    EXPECT_TRUE(step.ingredient->MaxSliceReached());
}

TEST(ChopIngredientObjective, AnIngredientEnabledAgainCutsOncePerSwipe) {
    ChopStep step;
    // Switching the ingredient off and on runs its enabling a second time. Had that listed the
    // states or hooked up the swipe twice, the count would not be 4 or one swipe would cut twice.
    step.ingredient->Owner().SetActive(false);
    step.ingredient->Owner().SetActive(true);
    EXPECT_EQ(step.ingredient->MaxIngredientSlices(), 4);
    Swipe(step.run, kDown);
    EXPECT_EQ(step.cuts, 1);
    EXPECT_EQ(step.Shown(), step.looks[1]);
}

TEST(ChopIngredientObjective, PicturesNamedOnTheIngredientAreItsStatesLooks) {
    ChopStep step(false, 4);
    EXPECT_EQ(step.Shown(), step.looks[0]);
    Swipe(step.run, kDown);
    EXPECT_EQ(step.Shown(), step.looks[1]);
    EXPECT_EQ(step.ingredient->currentIngredientState[3]->GetComponent<Image>()->sprite, step.looks[3]);
}

TEST(ChopIngredientObjective, FewerPicturesThanStatesIsOneErrorAndTheRestStillShow) {
    ChopStep step(false, 3);
    // The report was logged while the constructor ran, so it is counted first and declared as
    // expected afterwards.
    EXPECT_EQ(step.run.CountLogged("Carrot: 3 slice pictures for 4 slice states; the states without one keep their own"),
              1u);
    step.run.ExpectError("Carrot: 3 slice pictures for 4 slice states; the states without one keep their own");
    EXPECT_EQ(step.ingredient->currentIngredientState[2]->GetComponent<Image>()->sprite, step.looks[2]);
    // The state without a picture keeps its own sprite, which the fixture left null.
    EXPECT_EQ(step.ingredient->currentIngredientState[3]->GetComponent<Image>()->sprite, nullptr);
}

// A step with one mincing objective on an ingredient with four further looks and a progress bar.
struct MinceStep : HudRun {
    ObjectiveManager* manager = nullptr;
    MinceIngredientObjective* objective = nullptr;
    Minceable* ingredient = nullptr;
    Animator* animator = nullptr;
    Slider* slider = nullptr;
    Button* other = nullptr;
    std::vector<AnimationController*> looks;
    int firstTaps = 0, minces = 0;

    // The maximum is not set here, so the default of 50 applies. With a button on the ingredient,
    // a press counts only if it selects the ingredient; without one, no selection is needed.
    explicit MinceStep(bool withButton = false, int minRequiredTaps = 37) {
        for (int i = 0; i < 4; ++i) looks.push_back(Look("Look" + std::to_string(i)));
        AnimationController* whole = Look("Whole");
        testing::LoadBuiltScene(run, "Mince", [&](Scene& s) {
            s.CreateObject("Kitchen")->AddComponent<Kitchen>();
            SceneObject* root = s.CreateObject("Objectives");
            manager = root->AddComponent<ObjectiveManager>();
            objective = s.CreateObject("MinceGarlic", root)->AddComponent<MinceIngredientObjective>();
            SceneObject* canvas = s.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            SceneObject* garlic = UiObject(s, "Garlic", canvas);
            garlic->GetComponent<UiRect>()->size = {300, 300};
            garlic->AddComponent<Image>();
            if (withButton) garlic->AddComponent<Button>();
            animator = garlic->AddComponent<Animator>();
            // The look before any tapping. The four in animatorControllers replace it one after
            // another.
            animator->controller = whole;
            ingredient = garlic->AddComponent<Minceable>();
            ingredient->animatorControllers = looks;
            garlic->SetActive(false);
            SceneObject* otherObject = UiObject(s, "Other", canvas);
            auto* rect = otherObject->GetComponent<UiRect>();
            // An offset of 600 above the canvas centre puts the other button around the point
            // {540, 1560}, which the selection tests press.
            rect->offset = {0, 600};
            rect->size = {200, 200};
            otherObject->AddComponent<Image>();
            other = otherObject->AddComponent<Button>();
            SceneObject* bar = UiObject(s, "Bar", canvas);
            slider = bar->AddComponent<Slider>();
            objective->progressBar = bar->AddComponent<ProgressBar>();
            objective->minceableIngredient = ingredient;
            // One step of progress per tap makes the slider's value the number of taps, up to its
            // maximum.
            objective->progressIncrementValue = 1;
            objective->minRequiredTaps = minRequiredTaps;
        });
        objective->OnFirstTap.AddListener([this] { ++firstTaps; });
        ingredient->OnMince.AddListener([this] { ++minces; });
        run.Step();
    }
};

TEST(MinceIngredientObjective, CountsTapsAgainstTheMinimumAndMaximum) {
    struct Case {
        int taps;
        bool successful;
        std::vector<std::string> states;
    };
    // Taps on both sides of each limit: 36 and 37 around the minimum, 50 and 51 around the
    // maximum. The 51st tap turns a success into a failure.
    const Case cases[] = {
        {36, false, {"Under"}},
        {37, true, {"Under", "Perfect"}},
        {50, true, {"Under", "Perfect"}},
        {51, false, {"Under", "Perfect", "Over"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        MinceStep step;
        // Half of the maximum of 50, where the first change of look comes.
        EXPECT_EQ(step.objective->FiftyPercent(), 25);
        EXPECT_EQ(step.slider->maxValue, 50);
        for (int i = 0; i < c.taps; ++i) Tap(step.run);
        step.run.Step();
        std::vector<std::string> reached;
        for (const std::string& line : step.run.Lines()) {
            const std::string prefix = "MinceGarlic is at ";
            // Cuts the prefix and the 6 characters of " State", leaving the bare grade.
            if (line.rfind(prefix, 0) == 0) reached.push_back(line.substr(prefix.size(), line.size() - prefix.size() - 6));
        }
        EXPECT_EQ(reached, c.states);
        EXPECT_EQ(step.objective->CurrentTaps(), c.taps);
        EXPECT_EQ(step.firstTaps, 1);
        EXPECT_EQ(step.minces, c.taps);
        // The bar stops at its maximum of 50 while the tap count goes on to 51.
        EXPECT_EQ(step.slider->Value(), std::min(c.taps, 50));
        step.manager->EndCurrentObjective();
        EXPECT_TRUE(step.run.Logged(c.successful ? "MinceGarlic - Successful" : "MinceGarlic - Failed"));
    }
}

TEST(MinceIngredientObjective, TheLookChangesAtHalfTheMaximumTheMinimumAndPastTheMaximum) {
    MinceStep step;
    std::vector<int> changedAt;
    AnimationController* shown = step.animator->controller;
    // Goes on to 54 so that two taps follow the last change and would reveal a further one.
    for (int tap = 1; tap <= 54; ++tap) {
        Tap(step.run);
        if (step.animator->controller != shown) {
            shown = step.animator->controller;
            changedAt.push_back(tap);
        }
    }
    // 25 is half of 50, 37 is the minimum, and 51 is the first tap past the maximum. Tap 52 uses
    // up the fourth and last look.
    EXPECT_EQ(changedAt, (std::vector<int>{25, 37, 51, 52}));
    EXPECT_EQ(shown, step.looks[3]);  // the list is used up: the last look stays
}

TEST(MinceIngredientObjective, WithAButtonOnlyPressesThatSelectTheIngredientCount) {
    MinceStep step(true);
    Tap(step.run);  // on the ingredient
    EXPECT_EQ(step.objective->CurrentTaps(), 1);
    Tap(step.run, {540, 1560});  // on the other button, which takes the selection
    EXPECT_EQ(step.objective->CurrentTaps(), 1);
    Tap(step.run);
    EXPECT_EQ(step.objective->CurrentTaps(), 2);
}

// After a tap on the ingredient, a press on anything else takes the selection
// away from it: only pressing the ingredient again counts.
TEST(MinceIngredientObjective, WithAButtonAPressOnAnyOtherObjectStopsTheCount) {
    struct Case {
        const char* what;
        Vec2 at;
    };
    const Case cases[] = {
        {"another button", {540, 1560}},
        {"a picture that is no control", {540, 360}},
        {"a switched-off button", {900, 360}},
        {"a world collider", {150, 1800}},
        {"the counter, where nothing is", {1000, 1800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MinceStep step(true);
        // The scene is already running, so the extra targets are added to it here, and a frame is
        // stepped before the first tap to let them take their places.
        Scene& scene = step.ingredient->Owner().GetScene();
        SceneObject* canvas = step.ingredient->Owner().Parent();
        SceneObject* picture = UiObject(scene, "Picture", canvas);
        // Offsets count from the canvas centre at {540, 960}: this one lands on {540, 360}, and
        // the switched-off button's {360, -600} lands on {900, 360}.
        picture->GetComponent<UiRect>()->offset = {0, -600};
        picture->GetComponent<UiRect>()->size = {200, 200};
        picture->AddComponent<Image>();
        SceneObject* off = UiObject(scene, "Off", canvas);
        off->GetComponent<UiRect>()->offset = {360, -600};
        off->GetComponent<UiRect>()->size = {200, 200};
        off->AddComponent<Image>();
        off->AddComponent<Button>()->interactable = false;
        SceneObject* crate = scene.CreateObject("Crate");
        crate->transform.SetPosition({150, 1800});
        crate->AddComponent<BoxCollider2D>()->size = {100, 100};
        step.run.Step();

        Tap(step.run);  // on the ingredient
        ASSERT_EQ(step.objective->CurrentTaps(), 1);
        Tap(step.run, c.at);
        // A second press on the same spot, because a target that merely swallowed the first would
        // let this one count.
        Tap(step.run, c.at);
        EXPECT_EQ(step.objective->CurrentTaps(), 1);
        // Holds whether the selection went to the pressed object or to nothing.
        EXPECT_NE(EventSystem::SelectedObject(), &step.ingredient->Owner());
        Tap(step.run);
        EXPECT_EQ(step.objective->CurrentTaps(), 2);
    }
}

TEST(MinceIngredientObjective, WithNoMinimumThePerfectStateIsReachedAtOnce) {
    // A minimum of 0 is met before any tap, so Perfect is reported as the objective starts and
    // Under is skipped.
    MinceStep step(false, 0);
    EXPECT_TRUE(step.run.Logged("MinceGarlic is at Perfect State"));
    EXPECT_FALSE(step.run.Logged("MinceGarlic is at Under State"));
}

// Two ingredients of 11 cuts each, with a picture per cut.
struct ChoppingRun : HudRun {
    ChoppingStep* step = nullptr;
    std::vector<SceneObject*> ingredients;
    int ends = 0;

    ChoppingRun() {
        Scene& s = run.NewScene();
        SceneObject* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* o = s.CreateObject("Chopping");
        // Off while it is being filled in. The OnEnd listener is also in place before the step is
        // switched on.
        o->SetActive(false);
        step = o->AddComponent<ChoppingStep>();
        // The empty first entry makes the index equal to the number of cuts made: after ten cuts
        // the ingredient shows entry 10, the sprite "Cut10". The list has 12 entries for 11 cuts.
        step->currentIngredientState.push_back(nullptr);
        for (int i = 1; i <= 11; ++i) step->currentIngredientState.push_back(Assets::Create<Sprite>("Cut" + std::to_string(i)));
        for (const char* name : {"Onion", "Tomato"}) {
            SceneObject* ingredient = UiObject(s, name, canvas);
            ingredient->AddComponent<Image>();
            ingredient->SetActive(false);
            ingredients.push_back(ingredient);
            step->ingredientsToSlice.emplace_back(ingredient);
        }
        step->OnEnd.AddListener([this] { ++ends; });
        o->SetActive(true);
        run.Step();
    }
    void Cut(int times) {
        for (int i = 0; i < times; ++i) {
            // A cut is followed at once by the check that decides whether the ingredient is
            // finished, and the pair counts as one turn.
            step->SliceIngredient();
            step->CheckGameState();
        }
    }
};

TEST(ChoppingStep, CutsEachIngredientElevenTimesWithAPauseBetween) {
    ChoppingRun c;
    EXPECT_TRUE(c.ingredients[0]->ActiveSelf());
    EXPECT_FALSE(c.ingredients[1]->ActiveSelf());
    c.Cut(10);
    EXPECT_FALSE(c.step->MaxSliceReached());
    EXPECT_EQ(c.ingredients[0]->GetComponent<Image>()->sprite, c.step->currentIngredientState[10]);
    c.Cut(1);
    // One line per turn, 11 in all for the first ingredient.
    EXPECT_EQ(c.run.CountLogged("Working!"), 11u);
    c.run.RunFor(1.9);
    EXPECT_TRUE(c.ingredients[0]->ActiveSelf());
    // The change comes between 1.9 and 2.1 seconds after the last cut, which pins the pause at
    // about two seconds.
    ASSERT_TRUE(c.run.RunUntil([&] { return c.ingredients[1]->ActiveSelf(); }, 0.2));
    EXPECT_FALSE(c.ingredients[0]->ActiveSelf());
    EXPECT_EQ(c.step->SliceCount(), 0);
    // StageEnd() is already true when the last ingredient comes out, while OnEnd waits for that
    // ingredient's eleventh cut.
    EXPECT_TRUE(c.step->StageEnd());
    c.Cut(10);
    EXPECT_EQ(c.ends, 0);
    c.Cut(1);
    EXPECT_EQ(c.ends, 1);
}

}  // namespace
}  // namespace simmer::hud_test
