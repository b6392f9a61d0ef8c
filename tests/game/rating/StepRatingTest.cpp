/*
 * Follows a rush of tasks from its verdicts to a step rating, its comment text, and the stars
 * stored for the stage. RatedRush wires the chain: the StepRating listens to the task manager and
 * publishes its final evaluation, a listener passes that to the RatingCalculator, and the
 * resulting stars are recorded and read back through the RatingsManager. Most tests build a
 * RatedRush, which starts the rush in its constructor, then call Finish and read the results. The
 * recipe average is tested without a rush, by setting ratings and raising the events by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/SceneData.h"
#include "game/objectives/Kitchen.h"
#include "game/progression/RatingsManager.h"
#include "game/rating/RatingCalculator.h"
#include "game/rating/RecipeRating.h"
#include "game/rating/StepRating.h"
#include "game/rating/StepRatingUI.h"
#include "tests/game/TaskFixture.h"

namespace simmer::hud_test {
namespace {

// A rush of tasks judged as listed, a step rating of it with its two texts, and
// the star rating it hands on (the step's stars, stored as the stage's best).
struct RatedRush : Rush {
    // These initialisers use scene and canvas from the base, which is fully constructed before any
    // member here.
    SceneObject* ratingObject = UiObject(scene, "Rating", canvas);
    StepRating* rating = nullptr;
    Text* ratingText = UiObject(scene, "RatingText", canvas)->AddComponent<Text>();
    Text* commentText = UiObject(scene, "CommentText", canvas)->AddComponent<Text>();
    RatingsManager* ratings = nullptr;
    SceneData* stage = Assets::Create<SceneData>("Rush1");
    std::vector<int> stars;
    int finals = 0;

    explicit RatedRush(const std::vector<bool>& verdicts) {
        SceneObject* persistent = scene.CreateObject("Ratings");
        ratings = persistent->AddComponent<RatingsManager>();
        SceneObject* kitchenObject = scene.CreateObject("Kitchen");
        // Kept inactive until the stage, the limit and the listener are in place, so the
        // components do not start half wired. The rating object below is treated the same way.
        kitchenObject->SetActive(false);
        kitchenObject->AddComponent<Kitchen>()->StageScene = stage;
        auto* calculator = kitchenObject->AddComponent<RatingCalculator>();
        calculator->maxTwoStar = 0.9f;
        // Captures this, so the fixture must stay where it was built; a copied or moved one would
        // leave the listener writing to the old object.
        calculator->OnFinalRatingCalculated.AddListener([this](int s) { stars.push_back(s); });
        kitchenObject->SetActive(true);
        for (std::size_t i = 0; i < verdicts.size(); ++i) {
            Panel("Task" + std::to_string(i + 1), 0.3)->verdict = verdicts[i];
        }
        ratingObject->SetActive(false);
        rating = ratingObject->AddComponent<StepRating>();
        rating->taskManager = manager;
        rating->ratingText = ratingText;
        rating->commentText = commentText;
        // The calculator is captured by value because the pointer is a local of this constructor,
        // while the event fires later, during Finish.
        rating->OnFinalEvaluation.AddListener([this, calculator](StepRating* r) {
            ++finals;
            calculator->EvaluateStepRating(r);
        });
        ratingObject->SetActive(true);
        // One step with everything active comes before Go, so the rating is already listening when
        // the first task begins.
        run.Step();
        Go();
    }

    // A fatal assertion needs a function returning void, and a failure leaves only Finish: the
    // calling test goes on to its own checks.
    void Finish() { ASSERT_TRUE(run.RunUntil([this] { return allDone == 1; }, 10)); }
};

// The rating starts at 5 whatever the number of tasks and loses one per failure, so one failure
// out of four gives 4. It stops at zero: six failures would make -1 but give 0. Ratings 4 and 3
// both earn two stars, 1 and 0 both earn one.
TEST(StepRating, LosesAPointForEveryFailedTaskAndCollectsTheCommentsInOrder) {
    struct Case {
        const char* what;
        std::vector<bool> verdicts;
        int rating;
        const char* comments;
        int stars;
    };
    const Case cases[] = {
        {"all succeed", {true, true, true, true, true}, 5,
         "Comments: Task1 done. Task2 done. Task3 done. Task4 done. Task5 done.", 3},
        {"one fails", {true, false, true, true}, 4, "Comments: Task1 done. Task2 missed. Task3 done. Task4 done.", 2},
        {"two fail", {false, true, false, true, true}, 3,
         "Comments: Task1 missed. Task2 done. Task3 missed. Task4 done. Task5 done.", 2},
        {"all fail", {false, false, false, false}, 1, "Comments: Task1 missed. Task2 missed. Task3 missed. Task4 missed.", 1},
        {"six fail", {false, false, false, false, false, false}, 0,
         "Comments: Task1 missed. Task2 missed. Task3 missed. Task4 missed. Task5 missed. Task6 missed.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RatedRush r(c.verdicts);
        r.Finish();
        EXPECT_EQ(r.rating->Rating, c.rating);
        EXPECT_EQ(r.ratingText->text, "RATING: " + std::to_string(c.rating) + " / 5");
        EXPECT_EQ(r.commentText->text, c.comments);
        EXPECT_EQ(r.rating->Comments.size(), c.verdicts.size());
        // The message is the task's object name followed directly by the text, with no separator,
        // hence Task1Added.
        EXPECT_TRUE(r.run.Logged(c.verdicts[0] ? "Task1Added Comment: Task1 done." : "Task1Added Comment: Task1 missed."));
        EXPECT_EQ(r.finals, 1);
        // Comparing the whole vector also proves that the stars were published exactly once.
        EXPECT_EQ(r.stars, std::vector<int>{c.stars});
        EXPECT_EQ(r.ratings->LoadStageRating(r.stage), c.stars);
    }
}

// The rating's taskManager is left unset, so it has to report that and fall back on the
// TaskManager of its own object.
TEST(StepRating, WithoutItsTaskManagerItSaysSoAndRatesTheOneBesideIt) {
    HudRun h;
    Scene& scene = h.run.NewScene("Step");
    SceneObject* o = scene.CreateObject("Rush");
    o->SetActive(false);
    auto* manager = o->AddComponent<TaskManager>();
    auto* rating = o->AddComponent<StepRating>();
    int finals = 0;
    rating->OnFinalEvaluation.AddListener([&](StepRating*) { ++finals; });
    h.run.ExpectError("Rush: No item in Tasks list.");
    h.run.ExpectError("RushtaskManager is null.");
    o->SetActive(true);
    h.run.Step();
    // With an empty list there is no task to reveal, so this has to end the rush. No failure has
    // taken a point, and the rating stays at its maximum.
    manager->RevealTask();
    h.run.Step();
    EXPECT_EQ(finals, 1);
    EXPECT_EQ(rating->Rating, RecipeRating::MAX_RATING);
    // The steps after activation must not repeat the complaint.
    EXPECT_EQ(h.run.CountLogged("RushtaskManager is null."), 1U);
}

TEST(StepRating, ATaskNeverJudgedCountsAsFailed) {
    RatedRush r({true, true});
    // A listed task with no panel of its own is never given its time.
    SceneObject* loose = r.scene.CreateObject("Loose");
    // Added after the rush has begun, so the manager has to pick up a list that grew. The unjudged
    // task costs one point, 5 - 1 = 4, and contributes the second of its two comments, the one for
    // failure.
    auto* task = loose->AddComponent<ManualTask>();
    task->RatingComment = {"Loose done.", "Loose missed."};
    r.manager->Tasks.emplace_back(task);
    r.run.ExpectError("Loose: The task was never judged; it counts as failed");
    r.Finish();
    EXPECT_EQ(r.rating->Rating, 4);
    EXPECT_EQ(r.commentText->text, "Comments: Task1 done. Task2 done. Loose missed.");
}

TEST(StepRatingUI, ShowsThePointsAsAPlainNumber) {
    RatedRush r({true, false, false});
    SceneObject* ui = UiObject(r.scene, "Points", r.canvas);
    ui->SetActive(false);
    auto* shown = ui->AddComponent<StepRatingUI>();
    // No field is set to this text; the component has to find it among its object's children.
    Text* number = UiObject(r.scene, "Number", ui)->AddComponent<Text>();
    ui->SetActive(true);  // made, then hidden until the rating comes
    ui->SetActive(false);
    r.rating->OnFinalEvaluation.AddListener(shown, &StepRatingUI::ShowRating);
    r.Finish();
    EXPECT_TRUE(ui->ActiveSelf());
    EXPECT_EQ(number->text, "3");
}

// The sum of the published ratings is divided by the number of listed steps, not by the number
// heard. 5, 4 and 4 give 13 / 3, cut to 4; two listed steps with only one 5 published give 5 / 2,
// cut to 2. An empty list must give 0 rather than divide by zero.
TEST(RecipeRating, AveragesTheStepRatingsRoundedTowardsZero) {
    struct Case {
        std::vector<int> ratings;
        int heard;  // how many of them have published
        int average;
    };
    for (const Case& c : {Case{{5, 4, 4}, 3, 4}, Case{{3, 2}, 2, 2}, Case{{5, 5}, 1, 2}, Case{{}, 0, 0}}) {
        HudRun h;
        Scene& scene = h.run.NewScene("Recipe");
        SceneObject* o = scene.CreateObject("Recipe");
        o->SetActive(false);
        auto* recipe = o->AddComponent<RecipeRating>();
        std::vector<StepRating*> steps;
        for (std::size_t i = 0; i < c.ratings.size(); ++i) {
            SceneObject* s = scene.CreateObject("Step" + std::to_string(i));
            // The steps stay inactive so that nothing but the test sets their rating or raises
            // their event.
            s->SetActive(false);
            steps.push_back(s->AddComponent<StepRating>());
            steps.back()->Rating = c.ratings[i];
            recipe->stepRatings.emplace_back(steps.back());
        }
        // Activated only once the list is filled, and before the events below, which the recipe
        // has to be listening for.
        o->SetActive(true);
        for (int i = 0; i < c.heard; ++i) steps[static_cast<std::size_t>(i)]->OnFinalEvaluation.Invoke(steps[static_cast<std::size_t>(i)]);
        EXPECT_EQ(recipe->FinalRating(), c.average);
    }
}

}  // namespace
}  // namespace simmer::hud_test
