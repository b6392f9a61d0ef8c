/*
 * Builds small scenes by hand and drives them frame by frame to check how cooking progress is
 * rated, stored, shown and told. Ratings flow from finished objectives through a calculator into a
 * ratings manager, which the overview reads to lock, open or complete a recipe's steps. The
 * completed scene averages the same ratings and leaves a failed flag on the tracker, which the
 * dish story reads afterwards. The savers copy ratings and stage results to a store when a scene
 * is about to unload and read them back after a load. Tests therefore set up persistent objects
 * first, then the scene under test, then step the run before checking.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/DialogueTrigger.h"
#include "game/framework/Recipe.h"
#include "game/framework/SceneController.h"
#include "game/framework/SceneData.h"
#include "game/framework/SingletonManager.h"
#include "game/framework/StageData.h"
#include "game/progression/CookingCompletedManager.h"
#include "game/progression/CookingOverviewManager.h"
#include "game/progression/DishStory.h"
#include "game/progression/RatingsManager.h"
#include "game/progression/RatingsSaver.h"
#include "game/progression/StageProgressSaver.h"
#include "game/framework/SaveData.h"
#include "game/progression/Stage.h"
#include "game/progression/StageManager.h"
#include "game/progression/StageTracker.h"
#include "game/progression/Step.h"
#include "game/progression/StepUI.h"
#include "game/rating/RatingCalculator.h"
#include "tests/game/HudFixture.h"
#include "tests/game/SceneBuilding.h"

namespace simmer::hud_test {
namespace {

// The asset name and SceneName are the same string, so a test can predict the save keys, scene
// names and log lines that use either one.
SceneData* StageScene(const std::string& name) {
    auto* data = Assets::Create<SceneData>(name);
    data->SceneName = name;
    return data;
}

// Stage A is given 2, 1, 3: the 1 must not replace the 2, and the 3 must replace it.
TEST(RatingsManager, KeepsTheBestRatingPerStage) {
    HudRun hud;
    auto* ratings = hud.run.NewScene().CreateObject("Ratings")->AddComponent<RatingsManager>();
    EXPECT_EQ(SingletonManager::GetInstance<RatingsManager>(), ratings);
    SceneData* a = StageScene("A");
    SceneData* b = StageScene("B");
    SceneData* c = StageScene("C");
    for (int r : {2, 1, 3}) ratings->UpdateStageRating(a, r);
    for (int r : {2, 2}) ratings->UpdateStageRating(b, r);
    ratings->UpdateStageRating(c, -1);  // a first rating is stored whatever it is
    EXPECT_EQ(ratings->LoadStageRating(a), 3);
    EXPECT_EQ(ratings->LoadStageRating(b), 2);
    EXPECT_EQ(ratings->LoadStageRating(c), -1);
    // An unknown stage reads as 0. That is why C is given -1 above: had the first rating been
    // compared with this default, 0 would have won and C would not read -1.
    EXPECT_EQ(ratings->LoadStageRating(StageScene("Never")), 0);
    ratings->ResetProgress();
    EXPECT_EQ(ratings->LoadStageRating(a), 0);
}

// The saver is not called directly. It writes on BeforeSceneUnload and reads on AfterSceneLoad, so
// the test raises these events itself and keeps one manager, saver and store throughout.
TEST(RatingsSaver, KeepsEachStagesBestRatingAndForgetsAReset) {
    HudRun hud;
    auto* store = Assets::Create<SaveData>("Store");
    RatingsManager* ratings = nullptr;
    RatingsSaver* saver = nullptr;
    testing::LoadBuiltScene(hud.run, "Persistent", [&](Scene& s) {
        ratings = s.CreateObject("Ratings")->AddComponent<RatingsManager>();
        saver = s.CreateObject("Saver")->AddComponent<RatingsSaver>();
        saver->saveData = store;
        saver->ratingsManager = ratings;
    });
    SceneData* soup = StageScene("SoupStep1");
    SceneData* stew = StageScene("StewStep2");
    ratings->UpdateStageRating(soup, 3);
    ratings->UpdateStageRating(stew, 1);
    // Raising the event without a real scene change leaves the manager and saver alive, which lets
    // the store be checked straight after the write.
    SceneController::BeforeSceneUnload().Raise();
    int stored = 0;
    EXPECT_TRUE(store->Load("StageRating/SoupStep1", stored));
    EXPECT_EQ(stored, 3);

    // Read back into a manager that knows nothing yet (a new run); a stage gone from the
    // content is left out, another saver's keys alone.
    store->Save("StageRating/Gone", 2);
    // This key shares the beginning "StageRating" but not the slash. A saver that matched keys
    // without the slash would delete it in the later write, which the last check of this test
    // would catch.
    store->Save("StageRatingOther/SoupStep1", 1);
    // With the manager emptied, the ratings found after the load event can have come from nowhere
    // but the store.
    ratings->ResetProgress();
    SceneController::AfterSceneLoad().Raise();
    EXPECT_EQ(ratings->LoadStageRating(soup), 3);
    EXPECT_EQ(ratings->LoadStageRating(stew), 1);
    // Three keys start with "StageRating/", but Gone names no known stage, so two ratings are
    // expected.
    EXPECT_EQ(ratings->StageRatings().size(), 2u);

    // A reset of the progress is kept too: the store forgets what the manager forgot.
    ratings->ResetProgress();
    // Stew alone is rated after the reset, with 2. The next write must store that and also remove
    // the keys of Soup and Gone, which the manager no longer holds.
    ratings->UpdateStageRating(stew, 2);
    SceneController::BeforeSceneUnload().Raise();
    EXPECT_FALSE(store->Load("StageRating/SoupStep1", stored));
    EXPECT_FALSE(store->Load("StageRating/Gone", stored));
    EXPECT_TRUE(store->Load("StageRating/StewStep2", stored));
    EXPECT_EQ(stored, 2);
    EXPECT_TRUE(store->Load("StageRatingOther/SoupStep1", stored));
}

// With two stages, the first move goes from Market to Kitchen. The second finds nothing after
// Kitchen, logs that the stages are finished and then names Kitchen again instead of running past
// the list.
TEST(StageManager, StartsAtTheFirstStageAndNamesTheLastAgainAtTheEnd) {
    HudRun hud;
    std::vector<StageData*> stages;
    for (const char* name : {"Market", "Kitchen"}) {
        stages.push_back(Assets::Create<StageData>(name));
        stages.back()->DisplayName = name;
    }
    StageManager* manager = nullptr;
    testing::LoadBuiltScene(hud.run, "Stages", [&](Scene& s) {
        manager = s.CreateObject("Stages")->AddComponent<StageManager>();
        manager->stages = stages;
    });
    EXPECT_EQ(manager->CurrentStage, stages[0]);
    manager->MoveToNextStage();
    manager->MoveToNextStage();
    std::vector<std::string> expected{"Next Stage: Kitchen", "Finished all stages.", "Next Stage: Kitchen"};
    auto lines = hud.run.Lines();
    // The last three lines are compared, so anything logged while the scene came up does not
    // matter.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()), expected);

    // A result recorded for a stage is picked up by its Stage marker.
    manager->StageProgress[stages[1]] = StageResult(Grade::A, 120);
    // The marker is made after the result was recorded and is stepped once, so it has to find the
    // result through its StageData when it starts.
    auto* marker = hud.run.NewScene("Marker").CreateObject("Marker")->AddComponent<simmer::Stage>();
    marker->StageData = stages[1];
    hud.run.Step();
    EXPECT_TRUE(hud.run.Logged("Grade: A | Score: 120"));
    EXPECT_EQ(marker->StageResult.Score, 120);
}

// Grade and score of a stage are checked as a pair: both must survive a write and a read, and a
// grade that cannot be read back drops the stage's whole result.
TEST(StageProgressSaver, KeepsEachStagesGradeAndScore) {
    HudRun hud;
    auto* store = Assets::Create<SaveData>("Store");
    std::vector<StageData*> stages;
    for (const char* name : {"Market", "Kitchen"}) stages.push_back(Assets::Create<StageData>(name));
    StageManager* manager = nullptr;
    testing::LoadBuiltScene(hud.run, "Stages", [&](Scene& s) {
        manager = s.CreateObject("Stages")->AddComponent<StageManager>();
        manager->stages = stages;
        auto* saver = s.CreateObject("Saver")->AddComponent<StageProgressSaver>();
        saver->saveData = store;
        saver->stageManager = manager;
    });
    manager->StageProgress[stages[0]] = StageResult(Grade::B, 75);
    // A negative score is an accepted value here. Kitchen's result is written like Market's and is
    // spoiled later through its grade.
    manager->StageProgress[stages[1]] = StageResult(Grade::S, -3);
    SceneController::BeforeSceneUnload().Raise();
    int grade = 0;
    EXPECT_TRUE(store->Load("StageGrade/Market", grade));
    // The grade is stored as the enum's integer value, so reordering Grade would change the
    // meaning of results already stored.
    EXPECT_EQ(grade, static_cast<int>(Grade::B));

    // Back in a manager with no results (the next run); what no stage can be is left out.
    store->Save("StageGrade/Gone", 1);
    // This overwrites Kitchen's valid S with a number outside the grades. Together with the
    // unknown stage Gone it leaves Market as the one result to be read back.
    store->Save("StageGrade/Kitchen", 99);
    manager->StageProgress.clear();
    SceneController::AfterSceneLoad().Raise();
    // The size is asserted before the lookups below, because indexing with a missing stage would
    // add an empty result and hide the loss.
    ASSERT_EQ(manager->StageProgress.size(), 1u);
    EXPECT_EQ(manager->StageProgress[stages[0]].Grade, Grade::B);
    EXPECT_EQ(manager->StageProgress[stages[0]].Score, 75);
}

// A step whose objectives end with the given verdicts, rated by a calculator.
struct RatedStep : HudRun {
    RatingCalculator* calculator = nullptr;
    ObjectiveManager* manager = nullptr;
    RatingsManager* ratings = nullptr;
    // The HudRun base is built before the members, so the run already exists when this asset is
    // created, and the asset exists before the constructor body hands it to the kitchen.
    SceneData* stage = StageScene("Soup1");
    // Holds the stars of each final rating event in order. Comparing the whole list also shows how
    // often the event was raised.
    std::vector<int> raised;

    // Plays the step to its end: builds the scene, lets it start, then ends one objective per
    // frame. By the time the constructor returns, the calculator has rated the step without being
    // asked.
    RatedStep(const std::vector<bool>& verdicts, bool withRatings = true) {
        // Without a ratings manager the pointer stays null, so tests that pass false must not read
        // a stored rating.
        if (withRatings) ratings = run.NewScene("Persistent").CreateObject("Ratings")->AddComponent<RatingsManager>();
        testing::LoadBuiltScene(run, "Step", [&](Scene& s) {
            SceneObject* kitchenObject = s.CreateObject("Kitchen");
            kitchenObject->AddComponent<Kitchen>()->StageScene = stage;
            SceneObject* root = s.CreateObject("Objectives");
            manager = root->AddComponent<ObjectiveManager>();
            for (std::size_t i = 0; i < verdicts.size(); ++i) {
                // The objectives become children of the manager's object in the order of the
                // verdicts, so the i-th verdict belongs to the i-th objective ended below.
                auto* o = s.CreateObject("O" + std::to_string(i), root)->AddComponent<ManualObjective>();
                o->verdict = verdicts[i];
            }
            calculator = kitchenObject->AddComponent<RatingCalculator>();
            calculator->objectiveManager = manager;
            // The listener captures this, so the fixture must stay at the address where it was
            // built.
            calculator->OnFinalRatingCalculated.AddListener([this](int stars) { raised.push_back(stars); });
        });
        // One frame passes before the first objective is ended, so the scene has started by then.
        run.Step();
        for (std::size_t i = 0; i < verdicts.size(); ++i) {
            manager->EndCurrentObjective();
            run.Step();
        }
    }
};

TEST(RatingCalculator, RatesTheShareOfSuccessfulObjectivesAgainstItsThresholds) {
    struct Case {
        int successes, total, stars;
    };
    const std::vector<Case> cases = {{10, 10, 3}, {3, 4, 3}, {7, 10, 2}, {2, 3, 2}, {1, 2, 1}, {0, 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.successes) + " of " + std::to_string(c.total));
        std::vector<bool> verdicts(static_cast<std::size_t>(c.total), false);
        // The first objectives succeed and the rest fail: 3 of 4 becomes true, true, true, false.
        for (int i = 0; i < c.successes; ++i) verdicts[static_cast<std::size_t>(i)] = true;
        RatedStep step(verdicts);
        // The braces make a list with one element, so a second event for the same step would fail
        // the check.
        EXPECT_EQ(step.raised, std::vector<int>{c.stars});
        EXPECT_EQ(step.ratings->LoadStageRating(step.stage), c.stars);
        EXPECT_TRUE(step.run.Logged("Correct: " + std::to_string(c.successes)));
        EXPECT_TRUE(step.run.Logged("Rating: " + std::to_string(c.stars)));
    }
}

// A share must be above a threshold to pass it. With 0.5, thresholds 0.5 and 0.7 give one star,
// and 0.3 and 0.5 give two. Crossed at 0.9 and 0.4 they give three, so passing maxTwoStar is
// enough even when maxOneStar is not passed. At 0.9 and 0.6 neither is passed and one star
// remains.
TEST(RatingCalculator, ThresholdsAreStrictAndMayCross) {
    RatedStep step({true, true, false, false});  // 0.5
    struct Case {
        float maxOne, maxTwo;
        int stars;
    };
    // The share 0.5 against: equal to maxOneStar, equal to maxTwoStar, and thresholds crossed.
    for (Case c : {Case{0.5f, 0.7f, 1}, Case{0.3f, 0.5f, 2}, Case{0.9f, 0.4f, 3}, Case{0.9f, 0.6f, 1}}) {
        step.calculator->maxOneStar = c.maxOne;
        step.calculator->maxTwoStar = c.maxTwo;
        // Drops the rating raised while the fixture was built, and later the one from the previous
        // case, leaving room for exactly one new event.
        step.raised.clear();
        // The verdicts are still held after the step has ended, so changed thresholds can be tried
        // without playing the objectives again.
        step.calculator->EvaluateFinalRating();
        EXPECT_EQ(step.raised, std::vector<int>{c.stars}) << c.maxOne << " " << c.maxTwo;
    }
    // The stored rating stays the best one; the event carries the new one.
    EXPECT_EQ(step.ratings->LoadStageRating(step.stage), 3);
}

// The fixture is built without a ratings manager, so the calculator has nowhere to store the stars
// and must still raise its event.
TEST(RatingCalculator, WithoutARatingsManagerStillRatesAndPromptsOnlyReachTheLog) {
    RatedStep step({true, true}, false);
    EXPECT_EQ(step.raised, std::vector<int>{3});
    step.calculator->IncreasePromptRatingCount(PromptRating::Perfect);
    step.calculator->IncreasePromptRatingCount(PromptRating::Perfect);
    step.calculator->IncreasePromptRatingCount(PromptRating::Miss);
    EXPECT_TRUE(step.run.Logged("Perfect count: 2"));
    EXPECT_TRUE(step.run.Logged("Miss count: 1"));
    // Two Perfects and a Miss were counted in between, yet the second rating is again 3: the stars
    // come from the objectives, not from the prompts.
    step.calculator->EvaluateFinalRating();
    EXPECT_EQ(step.raised, (std::vector<int>{3, 3}));
}

// An overview of three steps over a persistent scene with the run's stores.
struct Overview : HudRun {
    RatingsManager* ratings = nullptr;
    StageTracker* tracker = nullptr;
    CookingOverviewManager* overview = nullptr;
    Recipe* recipe = Assets::Create<Recipe>("Soup");
    std::vector<SceneData*> stages{StageScene("Soup1"), StageScene("Soup2"), StageScene("Soup3")};
    // Animators and icons are filled in the order of stages, so one index addresses the same step
    // in the three lists.
    std::vector<Animator*> animators;
    std::vector<StepUI*> icons;
    int allDone = 0;

    // With a scene controller, the overview's steps can be loaded (as empty scenes).
    Overview(const std::vector<int>& stored, int minRating = 2, bool withController = false,
             bool iconsNameTheirScenes = true) {
        recipe->Stages = stages;
        Scene& persistent = run.NewScene("Persistent");
        if (withController) {
            // Each stage gets a scene with an empty builder, so loading it by name finds something
            // to load.
            for (SceneData* stage : stages) SceneManager::RegisterScene(stage->SceneName, [](Scene&) {});
            auto* controller = persistent.CreateObject("Controller")->AddComponent<SceneController>();
            controller->faderCanvasGroup = persistent.CreateObject("Fader")->AddComponent<CanvasGroup>();
            // No first scene is given, so the controller stays where it is and reports that. The
            // error is announced to the run as expected.
            controller->sceneDataToLoad = nullptr;
            run.ExpectError("Controller: No scene to load");
        }
        ratings = persistent.CreateObject("Ratings")->AddComponent<RatingsManager>();
        tracker = persistent.CreateObject("Tracker")->AddComponent<StageTracker>();
        for (std::size_t i = 0; i < stored.size(); ++i) {
            // A 0 in the list means not rated: nothing is stored, so the manager has no entry for
            // that stage.
            if (stored[i]) ratings->UpdateStageRating(stages[i], stored[i]);
        }
        // The Flip trigger leads from any state to Flipping, whose clip lasts half a second. No
        // transition leads out again, so a test can still see the state after the flip has ended.
        AnimationController* flip = LoadController("Icon", R"({
          "parameters": [ { "name": "Enter", "type": "trigger" }, { "name": "Flip", "type": "trigger" } ],
          "clips": [ { "name": "Flip", "length": 0.5 } ],
          "layers": [ { "states": [ { "name": "Idle" }, { "name": "Flipping", "clip": "Flip" } ],
            "fromAny": [ { "to": "Flipping", "conditions": [ { "parameter": "Flip" } ] } ] } ] })");
        testing::LoadBuiltScene(run, "Overview", [&](Scene& s) {
            SceneObject* panel = UiObject(s, "Steps", nullptr);
            for (std::size_t i = 0; i < stages.size(); ++i) {
                SceneObject* icon = UiObject(s, "Step" + std::to_string(i + 1), panel);
                icon->AddComponent<Image>();
                icon->AddComponent<Button>();
                // With false the icons carry no scene, and the overview has to fill them in from
                // the recipe.
                icon->AddComponent<simmer::Step>()->StageScene = iconsNameTheirScenes ? stages[i] : nullptr;
                auto* ui = icon->AddComponent<StepUI>();
                for (int star = 0; star < 3; ++star) {
                    SceneObject* starObject = UiObject(s, "Star" + std::to_string(star), icon);
                    // The stars start hidden, so a visible star proves that the overview has shown
                    // a rating.
                    starObject->SetActive(false);
                    ui->starRatingImages.emplace_back(starObject);
                }
                icons.push_back(ui);
                auto* animator = icon->AddComponent<Animator>();
                animator->controller = flip;
                animators.push_back(animator);
            }
            overview = s.CreateObject("Overview")->AddComponent<CookingOverviewManager>();
            overview->recipe = recipe;
            overview->stepsPanel = panel;
            overview->MinRating = minRating;
            overview->OnAllStagesDone.AddListener([this] { ++allDone; });
        });
        run.Step();
    }

    // Writes one letter per step, in the overview's order. Locked is tested before Current, so a
    // step with both flags would read as L.
    std::string Locks() const {
        std::string out;
        for (const auto& step : overview->Steps()) out += step->Locked ? 'L' : (step->Current ? 'C' : 'o');
        return out;
    }
};

// A step is locked when the one before it is rated below the minimum. With 3, 1, 0 and a minimum
// of 2, the 3 opens the second step, while its own 1 keeps the third locked: "oCL". With a minimum
// of 3, a first rating of 2 opens nothing and the first step stays current.
TEST(CookingOverview, UnlocksStepsByTheRatingsBeforeThem) {
    struct Case {
        std::vector<int> ratings;
        int minRating;
        std::string locks;  // L locked, C current, o open
        bool completed;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, 2, "CLL", false},
        {{3, 1, 0}, 2, "oCL", false},
        {{2, 2, 2}, 2, "ooo", true},
        {{2, 0, 2}, 2, "oCL", false},
        {{2, 0, 0}, 3, "CLL", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.ratings) + " min " + std::to_string(c.minRating));
        Overview o(c.ratings, c.minRating);
        // The third step is rated although the second is not. The overview reports this gap, and
        // the third step stays locked despite its rating.
        if (c.ratings == std::vector<int>{2, 0, 2}) o.run.ExpectError("Not all stages have been played");
        EXPECT_EQ(o.Locks(), c.locks);
        EXPECT_EQ(o.allDone, c.completed ? 1 : 0);
        EXPECT_EQ(o.tracker->CurrentRecipe, o.recipe);
        // CurrentRecipe is set in each case, but the recipe counts as completed when no step is
        // left below the minimum, which here is the 2, 2, 2 case.
        EXPECT_EQ(o.tracker->RecentCompletedRecipe, c.completed ? o.recipe : nullptr);
    }
}

// The last argument leaves the icons without scenes. The locks must come out as if the icons had
// named the stages themselves, which shows the scenes are filled in before the ratings are looked
// up.
TEST(CookingOverview, IconsNamingNoSceneShowTheRecipesStagesInOrder) {
    Overview o({3, 0, 0}, 2, false, false);
    ASSERT_EQ(o.overview->Steps().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(o.overview->Steps()[i]->StageScene, o.stages[i]);
    EXPECT_EQ(o.Locks(), "oCL");
}

TEST(CookingOverview, FlipsAndSelectsTheCurrentStepThenReshadesOnAnotherChoice) {
    Overview o({3, 1, 0});
    // The selection comes with the flip, some time after the scene has started, so the test waits
    // for it for up to 5 seconds. The checks below depend on it.
    ASSERT_TRUE(o.run.RunUntil([&] { return o.overview->SelectedStage() != nullptr; }, 5));
    EXPECT_EQ(o.overview->SelectedStage(), o.stages[1]);
    EXPECT_TRUE(o.run.Logged("Selected stage: Soup2"));
    EXPECT_TRUE(o.animators[1]->IsInState("Flipping"));
    EXPECT_TRUE(o.icons[0]->starRatingImages[2]->ActiveSelf());  // three stars shown
    // The second stage is rated 1, so its star at index 1 stays hidden. Below, the third step is
    // locked and its button takes no press.
    EXPECT_FALSE(o.icons[1]->starRatingImages[1]->ActiveSelf());
    EXPECT_FALSE(o.icons[2]->GetComponent<Button>()->interactable);

    // The first step is already rated but open, so the player may go back to it and replace the
    // automatic choice.
    o.icons[0]->ClickButton();
    EXPECT_EQ(o.overview->SelectedStage(), o.stages[0]);
    EXPECT_TRUE(o.run.Logged("Selected stage: Soup1"));
}

TEST(CookingOverview, CookPressedBeforeTheFlipStartsTheCurrentStep) {
    Overview o({3, 0, 0}, 2, true);
    // Guards the point of the test: if a step were already selected, the load below would not show
    // the case of pressing early.
    ASSERT_EQ(o.overview->SelectedStage(), nullptr);
    o.overview->LoadSelectedStage();
    EXPECT_FALSE(o.run.LoggedContaining("No stage selected"));
    // With ratings 3, 0, 0 the second step is current, so Soup2 is loaded even though no icon was
    // chosen. The wait gives the controller time to reach the load.
    EXPECT_TRUE(o.run.RunUntil([&] { return o.run.Logged("Loading scene Soup2"); }, 5));
}

TEST(CookingOverview, WithAllRatedNoIconFlipsAndAMissingRatingStopsEverything) {
    {
        // The inner block ends this run before the second overview is built, so the two do not
        // overlap.
        Overview o({2, 2, 2});
        // Two seconds are well beyond the half-second flip, so a flip that was going to start
        // would have shown by now.
        o.run.RunFor(2);
        EXPECT_EQ(o.overview->SelectedStage(), nullptr);
        EXPECT_FALSE(o.animators[2]->IsInState("Flipping"));
    }
    Overview o({2, 0, 2});
    o.run.ExpectError("Not all stages have been played");
    o.run.RunFor(2);
    EXPECT_EQ(o.overview->SelectedStage(), nullptr);
    EXPECT_FALSE(o.icons[0]->starRatingImages[0]->ActiveSelf());  // the icons were not updated
}

// The average must be above a limit that lies between 1 and 1.33: 4 / 3 succeeds and 3 / 3 fails.
// In the last case an unrated stage counts as 0 and still divides, so 3 + 3 + 0 gives 6 / 3 = 2.
TEST(CookingCompleted, TheAverageDecidesBetweenSuccessAndFailure) {
    struct Case {
        std::vector<int> ratings;
        bool success;
        const char* average;
    };
    const std::vector<Case> cases = {{{1, 1, 2}, true, "Average: 1.3333334"},
                                     {{1, 1, 1}, false, "Average: 1"},
                                     {{3, 3, 0}, true, "Average: 2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.average);
        Overview o(c.ratings);  // records the recipe as completed when all are rated
        Sprite* good = Assets::Create<Sprite>("Good");
        Sprite* bad = Assets::Create<Sprite>("Bad");
        o.recipe->SuccessfulFinalDishSequence = {good};
        o.recipe->FailedFinalDishSequence = {bad};
        AudioClip* yay = Assets::Create<AudioClip>("Yay");
        AudioClip* aww = Assets::Create<AudioClip>("Aww");
        // Set by hand because 3, 3, 0 leaves a step unrated, so the overview does not record the
        // recipe in that case.
        o.tracker->RecentCompletedRecipe = o.recipe;
        Scene& scene = o.run.NewScene("Completed");
        SceneObject* root = scene.CreateObject("Completed");
        // The object stays inactive until its fields and the OnReady listener are in place, so the
        // manager cannot start without its pictures or raise the event unheard.
        root->SetActive(false);
        auto* audio = root->AddComponent<AudioSource>();
        auto* completed = root->AddComponent<CookingCompletedManager>();
        auto* slot = UiObject(scene, "Dish", root)->AddComponent<Image>();
        completed->dishImages = {slot};
        completed->successSfx = yay;
        completed->failSfx = aww;
        int ready = 0;
        completed->OnReady.AddListener([&] { ++ready; });
        root->SetActive(true);
        o.run.Step();
        EXPECT_TRUE(o.run.Logged(c.average));
        EXPECT_EQ(slot->sprite, c.success ? good : bad);
        EXPECT_EQ(audio->LastPlayed(), c.success ? yay : aww);
        EXPECT_EQ(ready, 1);
        EXPECT_EQ(o.tracker->RecentDishFailed, !c.success);  // for the story after it
    }
}

// Story and picture are chosen together. A failed dish gets the bad bowl when a failed story
// exists; without one both fall back to the good versions, so picture and words never disagree.
TEST(DishStory, TellsTheFailedDishItsOwnStoryAndPictureAndEverythingElseTheGoodOnes) {
    struct Case {
        const char* what;
        bool tracker;
        bool failed;
        bool failedStory;
        const char* told;  // the conversation started
        const char* shown;
    };
    const Case cases[] = {
        {"after a good dish", true, false, true, "Dialogue started: Good", "GoodBowl"},
        {"after a failed dish", true, true, true, "Dialogue started: Failed", "BadBowl"},
        {"with no dish just cooked", false, false, true, "Dialogue started: Good", "GoodBowl"},
        {"after a failed dish with no failed story", true, true, false, "Dialogue started: Good", "GoodBowl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HudRun hud;
        if (c.tracker) {
            // The tracker is the link between the scenes. In the case without it the story has no
            // result to read and must take the good side.
            hud.run.NewScene("Persistent").CreateObject("Tracker")->AddComponent<StageTracker>()->RecentDishFailed =
                c.failed;
        }
        Scene& scene = hud.run.NewScene("Story");
        SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        auto* dish = UiObject(scene, "Dish", canvas)->AddComponent<Image>();
        SceneObject* box = UiObject(scene, "Box", canvas);
        box->AddComponent<DialogueManager>();
        auto* good = scene.CreateObject("Good")->AddComponent<DialogueTrigger>();
        good->dialogueArray.resize(1);
        good->dialogueArray[0].name = "Lola";
        good->dialogueArray[0].sentence = "It is warm all the way down.";
        auto* failed = scene.CreateObject("Failed")->AddComponent<DialogueTrigger>();
        failed->dialogueArray.resize(1);
        failed->dialogueArray[0].name = "Lola";
        failed->dialogueArray[0].sentence = "It boiled too hard.";
        auto* story = scene.CreateObject("Story")->AddComponent<DishStory>();
        story->dish = dish;
        story->goodDish = Assets::Create<Sprite>("GoodBowl");
        story->failedDish = Assets::Create<Sprite>("BadBowl");
        story->goodStory = good;
        if (c.failedStory) story->failedStory = failed;
        // The missing story is reported, but this case still has to reach the good conversation.
        if (!c.failedStory) hud.run.ExpectError("Story: No failedStory; a failed dish is told the good story");
        // The picture is set as soon as the scene starts, while the conversation waits for Tell.
        hud.run.Step();
        ASSERT_NE(dish->sprite, nullptr);
        EXPECT_EQ(dish->sprite->Name(), c.shown);
        story->Tell();
        hud.run.Step();
        EXPECT_TRUE(hud.run.Logged(c.told));
        // A total of one rules out that the other conversation was started as well.
        EXPECT_EQ(hud.run.CountLogged("Dialogue started: Good") + hud.run.CountLogged("Dialogue started: Failed"), 1u);
    }
}

// The tracker has no completed recipe here, so the recipe must come from testRecipe. Its one stage
// was never rated, which makes the average 0 / 1 = 0.
TEST(CookingCompleted, InTestModeShowsTheTestRecipeAndSaysSo) {
    HudRun hud;
    Scene& persistent = hud.run.NewScene("Persistent");
    persistent.CreateObject("Ratings")->AddComponent<RatingsManager>();
    persistent.CreateObject("Tracker")->AddComponent<StageTracker>();
    auto* recipe = Assets::Create<Recipe>("Test");
    recipe->Stages = {StageScene("T1")};
    auto* completed = hud.run.NewScene("Completed").CreateObject("Completed")->AddComponent<CookingCompletedManager>();
    completed->test = true;
    completed->testRecipe = recipe;
    hud.run.Step();
    std::size_t average = hud.run.IndexOf("Average: 0");
    std::size_t hint = hud.run.IndexOf("If you're testing the Completed scene in isolation, make sure to turn on the test bool.");
    // Both positions are checked before they are compared. The value for a missing line is the
    // largest possible index, so a missing hint would otherwise pass as coming after the average.
    ASSERT_NE(average, std::string::npos);
    ASSERT_NE(hint, std::string::npos);
    EXPECT_LT(average, hint);
}

}  // namespace
}  // namespace simmer::hud_test
