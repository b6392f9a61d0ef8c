/*
 * Runs three objectives that grade added ingredients, each under an ObjectiveManager in a kitchen
 * scene. Step builds the scene with the objectives' root switched off, the test fills in the
 * objective's public fields, and Begin then switches the root on, so the fields have to be set
 * before Begin. Ingredients are added by raising a utensil's event or by dragging on the screen.
 * The result is read from the log lines, the readyForNext flag and Successful().
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "game/kitchen/FoodPrepUtensil.h"
#include "game/objectives/AddIngredientObjective.h"
#include "game/objectives/AddRequiredAmountObjective.h"
#include "game/objectives/PreheatCookwareAddIngredientObjective.h"
#include "tests/game/KitchenFixture.h"

namespace simmer::kitchen_test {
namespace {

// A kitchen with one objective of type T under a manager; automatic moves on end it.
template <class T>
struct Step : KitchenScene {
    ObjectiveManager* manager = nullptr;
    T* objective = nullptr;
    // The grades reported so far, from the objective's log lines.
    std::vector<std::string> Reached() const {
        std::vector<std::string> out;
        for (const std::string& line : this->run.Lines()) {
            // "Add" is the name the constructor gives the objective's object, and the 6 characters
            // cut from the end are " State". "Add is at Perfect State" has 23 characters, so 23 -
            // 10 - 6 leaves the 7 of "Perfect".
            const std::string prefix = "Add is at ";
            if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size(), line.size() - prefix.size() - 6));
        }
        return out;
    }
    bool readyForNext = false;

    Step() {
        SceneObject* root = scene.CreateObject("Objectives");
        // The root goes off before any component is added, so the objective stays dormant while a
        // test is still setting its fields.
        root->SetActive(false);
        manager = root->AddComponent<ObjectiveManager>();
        objective = scene.CreateObject("Add", root)->template AddComponent<T>();
    }
    void Begin() {
        manager->Owner().SetActive(true);
        // The listeners are attached after the root is switched on but before the first frame, so
        // they hear what is raised in the two frames stepped below.
        objective->OnReadyForNext.AddListener([this](Objective*) { readyForNext = true; });
        objective->OnAutomaticallyGoToNext.AddListener([this](Objective*) { manager->EndCurrentObjective(); });
        run.Step(2);
    }
};

TEST(AddRequiredAmount, DefaultsGradeUnderPerfectOverAndMoveOnAtTheMaximum) {
    struct Case {
        int additions;
        std::vector<std::string> reached;
        bool ended;
        bool successful;
    };
    // The rows sit on the edges of the default amounts: four additions are still Under, the fifth
    // is Perfect, the sixth is Over, and with eight the objective has ended by itself. Success
    // goes with the current grade, so six additions fail although Perfect was reached on the way.
    for (const Case& c : {Case{1, {"Under"}, false, false}, Case{4, {"Under"}, false, false},
                          Case{5, {"Under", "Perfect"}, false, true}, Case{6, {"Under", "Perfect", "Over"}, false, false},
                          Case{8, {"Under", "Perfect", "Over"}, true, false}}) {
        Step<AddRequiredAmountObjective> s;
        SceneObject* board = UiObject(s.scene, "Board", s.canvas);
        s.objective->foodPrepUtensil = board->AddComponent<FoodPrepUtensil>();
        s.Begin();
        for (int i = 0; i < c.additions; ++i) {
            s.objective->foodPrepUtensil->OnAddIngredient.Invoke();
            s.run.Step();
        }
        s.run.Step();
        EXPECT_EQ(s.Reached(), c.reached) << c.additions;
        EXPECT_TRUE(s.readyForNext);
        EXPECT_TRUE(s.run.Logged("Current Added Count: " + std::to_string(c.additions)));
        EXPECT_EQ(!s.objective->Active(), c.ended) << c.additions;
        // An objective that is still active has to be ended by the manager before its success is
        // read.
        if (!c.ended) s.manager->EndCurrentObjective();
        EXPECT_EQ(s.objective->Successful(), c.successful) << c.additions;
        // Further additions are not counted once it has ended.
        s.objective->foodPrepUtensil->OnAddIngredient.Invoke();
        EXPECT_FALSE(s.run.Logged("Current Added Count: " + std::to_string(c.additions + 1)));
    }
}

TEST(AddRequiredAmount, ARequirementOfOneIsPerfectAtOnceAndNeverUnder) {
    Step<AddRequiredAmountObjective> s;
    s.objective->requiredAmount = 1;
    s.objective->foodPrepUtensil = UiObject(s.scene, "Board", s.canvas)->AddComponent<FoodPrepUtensil>();
    s.Begin();
    s.objective->foodPrepUtensil->OnAddIngredient.Invoke();
    s.run.Step(3);
    EXPECT_EQ(s.Reached(), (std::vector<std::string>{"Perfect"}));
}

TEST(AddIngredient, BringsOutEachIngredientInTurnAndMovesOnAfterTheLast) {
    Step<AddIngredientObjective> s;
    std::vector<Cookable*> items;
    for (const char* name : {"Onion", "Garlic", "Carrot"}) {
        Cookable* c = s.Ingredient(name, {100, 1500});
        // The ingredients start hidden, so one that is active later was brought out by the
        // objective.
        c->Owner().SetActive(false);
        items.push_back(c);
        s.objective->ingredientsToBeAdded.emplace_back(c);
    }
    s.Begin();
    EXPECT_TRUE(items[0]->Owner().ActiveSelf());
    EXPECT_FALSE(items[1]->Owner().ActiveSelf());
    // The three ingredients wait at the same spot, so the same drag moves whichever one is out at
    // the time.
    s.Drag({100, 1500}, {540, 600});
    EXPECT_TRUE(items[1]->Owner().ActiveSelf());
    EXPECT_FALSE(items[2]->Owner().ActiveSelf());
    s.Drag({100, 1500}, {540, 600});
    EXPECT_TRUE(s.objective->Active());
    s.Drag({100, 1500}, {540, 600});
    EXPECT_FALSE(s.objective->Active());
    EXPECT_TRUE(s.objective->Successful());
    EXPECT_TRUE(s.run.Logged("Add - Successful"));
}

// A list objective with nothing listed: reported, and it never becomes active.
template <class T>
void ExpectAnEmptyListStaysIdle(const char* what) {
    SCOPED_TRACE(what);
    Step<T> s;
    s.run.ExpectError("Specify which ingredients are to be added.");
    int begun = 0;
    s.objective->OnBegin.AddListener([&begun](Objective*) { ++begun; });
    SceneObject* steam = UiObject(s.scene, "Steam", s.canvas);
    steam->SetActive(false);
    // With if constexpr the steam fields are compiled for the preheating objective alone. The wait
    // is cut to 0.05 seconds so that steam scheduled by mistake would have time to show in the few
    // frames stepped below.
    if constexpr (std::is_same_v<T, PreheatCookwareAddIngredientObjective>) {
        s.objective->steam = steam;
        s.objective->steamWaitTime = 0.05f;
    }
    s.Begin();
    s.run.Step(5);
    EXPECT_FALSE(steam->ActiveSelf());  // no steam is scheduled
    EXPECT_TRUE(s.run.Logged("Specify which ingredients are to be added."));
    EXPECT_TRUE(s.Reached().empty());
    EXPECT_FALSE(s.objective->Active());
    EXPECT_EQ(begun, 0);
    EXPECT_FALSE(s.readyForNext);
}

TEST(AddIngredient, AnEmptyListIsReportedAndTheObjectiveStaysIdle) {
    ExpectAnEmptyListStaysIdle<AddIngredientObjective>("AddIngredientObjective");
    ExpectAnEmptyListStaysIdle<PreheatCookwareAddIngredientObjective>("PreheatCookwareAddIngredientObjective");
}

struct PreheatCase {
    // Seconds between Begin and the drag that adds the ingredient. With the default steam wait, 3
    // is too early and 6 is late enough.
    double firstDropAfter;
    std::vector<std::string> reached;
    bool successful;
};

TEST(PreheatCookware, AddingBeforeTheSteamSpoilsTheObjective) {
    for (const PreheatCase& c : {PreheatCase{3, {}, false}, PreheatCase{6, {"Perfect"}, true}}) {
        Step<PreheatCookwareAddIngredientObjective> s;
        SceneObject* steam = UiObject(s.scene, "Steam", s.canvas);
        steam->SetActive(false);
        s.objective->steam = steam;
        Cookable* onion = s.Ingredient("Onion", {100, 1500});
        onion->Owner().SetActive(false);
        s.objective->ingredientsToBeAdded.emplace_back(onion);
        s.Begin();
        s.run.RunFor(c.firstDropAfter);
        s.Drag({100, 1500}, {540, 600});
        // Takes the early case to 3 + 4 = 7 seconds, so the steam is seen to come even after the
        // ingredient went in too soon.
        s.run.RunFor(4);
        EXPECT_TRUE(steam->ActiveSelf());
        EXPECT_EQ(s.Reached(), c.reached) << c.firstDropAfter;
        EXPECT_TRUE(s.readyForNext);
        EXPECT_TRUE(s.objective->Active());  // never moves on by itself
        s.manager->EndCurrentObjective();
        EXPECT_EQ(s.objective->Successful(), c.successful) << c.firstDropAfter;
    }
}

}  // namespace
}  // namespace simmer::kitchen_test
