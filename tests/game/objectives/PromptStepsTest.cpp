/*
 * Runs the boiling step, the grilling step and a step of one objective per prompt in scenes built
 * in code, with prompts that the test answers itself. A base fixture supplies the listener, the
 * pool and two spawn zones, and collects each prompt as it is shown. The boiling and grilling
 * fixtures add their step and bind the listener's events to it as a scene would, so an answer
 * travels from prompt to listener to step. A test starts the step, runs frames until the list of
 * showings grows, answers the newest one and checks what followed. The prompts reach that list
 * through one static pointer, so two fixtures must not be alive at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/EngineSystems.h"
#include "tests/game/HudFixture.h"
#include "tests/game/SceneBuilding.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/data/Template.h"
#include "engine/testing/TestRun.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/GameTypes.h"
#include "game/framework/PoolManager.h"
#include "game/framework/SceneData.h"
#include "game/kitchen/Cookable.h"
#include "game/objectives/BoilingStep.h"
#include "game/objectives/GrillingStep.h"
#include "game/objectives/Kitchen.h"
#include "game/objectives/ObjectiveManager.h"
#include "game/objectives/PromptObjective.h"
#include "game/prompts/InputListener.h"
#include "game/prompts/Prompt.h"
#include "game/prompts/SpawnZone.h"
#include "game/rating/RatingCalculator.h"

namespace simmer {
namespace {

using hud_test::UiObject;

// A prompt answered by the test; every showing is recorded by the scene.
class AnsweredPrompt : public Prompt {
public:
    // Prompts are made by a template builder that is handed only the root object, so they find the
    // fixture's list through this static pointer. While it is null, nothing is recorded.
    static std::vector<AnsweredPrompt*>* shown;
    void OnObjectReuse() override {
        // An object shown twice is pushed twice, so the size of the list counts showings and not
        // distinct prompts.
        if (shown) shown->push_back(this);
    }
    // The outcome is announced while the prompt is still active, and only then is the prompt
    // hidden, so listeners run before the object goes inactive.
    void Answer(bool well) {
        if (well) {
            OnSuccessfulInput.Invoke();
        } else {
            OnFailedInput.Invoke();
        }
        Owner().SetActive(false);
    }
};
std::vector<AnsweredPrompt*>* AnsweredPrompt::shown = nullptr;

// A step scene with a listener, a pool and two spawn zones of answered prompts.
struct PromptStep {
    // Declared first and therefore destroyed last: the engine outlives the list of showings and
    // the clips that derived fixtures hold.
    testing::TestRun run{InstallEngineSystems};
    Scene* scene = nullptr;
    SceneObject* canvas = nullptr;
    SceneObject* zones = nullptr;
    InputListener* listener = nullptr;
    std::vector<AnsweredPrompt*> shown;

    PromptStep() {
        RegisterGameTypes();
        // Set before any zone exists, so that no showing can be missed.
        AnsweredPrompt::shown = &shown;
        scene = &run.NewScene();
        canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<UiRect>();
        scene->CreateObject("Pools")->AddComponent<PoolManager>();
        listener = scene->CreateObject("Listener")->AddComponent<InputListener>();
        zones = UiObject(*scene, "Zones", canvas);
        for (const char* name : {"Left", "Right"}) {
            auto* zone = UiObject(*scene, name, zones)->AddComponent<SpawnZone>();
            // Each zone has a template of its own, named after it, such as "LeftPrompt". The rect
            // and the answerable prompt are all it carries, as no test draws or touches it.
            zone->promptPrefab = {Template::FromBuilder(std::string(name) + "Prompt", [](SceneObject& root) {
                root.AddComponent<UiRect>();
                root.AddComponent<AnsweredPrompt>();
            })};
        }
    }
    // The list dies before `run`, which is declared ahead of it. Clearing the pointer here keeps a
    // prompt shown during engine shutdown from pushing into a destroyed vector.
    ~PromptStep() { AnsweredPrompt::shown = nullptr; }

    std::vector<SpawnZone*> Zones() const { return zones->GetComponentsInChildren<SpawnZone>(true); }
    // Answered a frame after it appeared, as a player would: its wiring is made before its first frame.
    void AnswerLast(bool well) {
        run.Step();
        // Calling back() on an empty vector is undefined, so callers first wait until a prompt has
        // been shown.
        shown.back()->Answer(well);
    }
};

// A pot with its boiling step, whose events are written down by name in the order they fire, so a
// test can compare whole sequences.
struct Boiling : PromptStep {
    BoilingStep* step = nullptr;
    AudioSource* sfx = nullptr;
    AudioClip building;
    AudioClip released;
    std::vector<std::string> events;

    explicit Boiling(int maxPrompts, FloatRange delay = {2, 4}) {
        SceneObject* o = scene->CreateObject("Pot");
        // The object stays inactive until its fields and listeners are in place, so activation
        // finds the step complete.
        o->SetActive(false);
        step = o->AddComponent<BoilingStep>();
        sfx = o->AddComponent<AudioSource>();
        step->sfx = sfx;
        // The second clip is the one expected on the source while pressure builds. The fixture
        // owns both clips, and the step only holds their addresses.
        step->clips = {nullptr, &building, &released};
        step->maxPrompts = maxPrompts;
        step->pressureEventDelayRange = delay;
        step->spawnZonesContainer = zones;
        step->pressureGauge = UiObject(*scene, "Gauge", canvas)->AddComponent<Image>();
        step->pressureGauge->fill = 0;
        // Each call returns a listener that appends its own name. The captured pointer stays valid
        // because only string literals are passed in.
        auto record = [this](const char* what) { return [this, what] { events.emplace_back(what); }; };
        step->OnWaterBoiling.AddListener(record("boiling"));
        step->OnWaterNotBoiling.AddListener(record("not boiling"));
        step->OnPressureStart.AddListener(record("pressure"));
        step->OnPressureHasMounted.AddListener(record("mounted"));
        step->OnPressureReleased.AddListener(record("released"));
        step->OnEnd.AddListener(record("end"));
        // The scene's bindings: boiling starts the pressure; every answer is checked.
        step->OnWaterBoiling.AddListener([this] { step->StartPressure(); });
        // The order shows in the events: the pressure is released, the answer is checked, and only
        // then does a new build-up start. Starting before releasing would swap "released" and
        // "pressure" in the expected sequence.
        listener->OnSuccess.AddListener([this] {
            step->ReleasePressure();
            step->EndCheck(true);
            step->StartPressure();
        });
        // A failed answer neither releases nor restarts the pressure, so the next prompt has to
        // come from the check itself.
        listener->OnFail.AddListener([this] { step->EndCheck(false); });
        o->SetActive(true);
        run.Step();
    }
};

// Medium reports "not boiling" and the first High boils and starts the pressure. The Low and
// second High that follow add no events, because the water already boils.
TEST(BoilingStep, BoilsOnceOnHighHeatOnly) {
    Boiling b(3);
    b.step->BoilWater(HeatSetting::Medium);
    b.step->BoilWater(HeatSetting::High);
    b.step->BoilWater(HeatSetting::Low);
    b.step->BoilWater(HeatSetting::High);
    EXPECT_EQ(b.events, (std::vector<std::string>{"not boiling", "boiling", "pressure"}));
    EXPECT_TRUE(b.step->BoilingWater());
    EXPECT_EQ(b.sfx->clip, &b.building);
}

TEST(BoilingStep, PressureMountsWithinTheDrawnDelayAndShowsInTheGauge) {
    Boiling b(3);
    b.step->BoilWater(HeatSetting::High);
    // The delay is drawn at random between 2 and 4 s, so the rest of the test is computed from the
    // drawn value and not from a constant.
    const float delay = b.step->PressureEventDelay();
    EXPECT_GE(delay, 2);
    EXPECT_LE(delay, 4);
    EXPECT_TRUE(b.run.Logged("Prompt Delay: " + fmt::format("{}", delay)));
    b.run.RunFor(delay / 2);
    // The gauge fills linearly. One frame is at most 1/60 of 2 s, about 0.008 of the gauge, so the
    // tolerance of 0.02 covers the rounding to whole frames.
    EXPECT_NEAR(b.step->pressureGauge->fill, 0.5f, 0.02f);
    EXPECT_TRUE(b.shown.empty());
    // Mounted in the first frame at or past the delay.
    b.run.RunUntil([&] { return !b.shown.empty(); }, 3);
    // The clock also holds the one frame that the fixture ran before the water boiled. With a
    // delay of 3 s, the prompt may therefore appear when the clock reads between 3.000 and about
    // 3.033 s.
    EXPECT_NEAR(b.run.engine().TimeData().unscaledNow, delay + 1.0 / 60, 1.0 / 60 + 1e-6);
    EXPECT_EQ(b.events.back(), "mounted");
    EXPECT_EQ(b.step->PromptCount(), 1);

    b.AnswerLast(true);
    EXPECT_EQ(b.events, (std::vector<std::string>{"boiling", "pressure", "mounted", "released", "pressure"}));
    EXPECT_FLOAT_EQ(b.step->pressureGauge->fill, 0);
}

TEST(BoilingStep, SpawnsExactlyItsPromptsWhateverTheAnswersAndEndsOnTheLast) {
    Boiling b(3);
    b.step->BoilWater(HeatSetting::High);
    // The mix covers a retry after a failure, a new build-up after a success, and an end that
    // comes on a failed answer.
    const bool answers[] = {false, true, false};
    for (bool well : answers) {
        // The size is taken before waiting, so the wait ends on a new showing and not on one
        // already answered.
        const std::size_t before = b.shown.size();
        ASSERT_TRUE(b.run.RunUntil([&] { return b.shown.size() > before; }, 5));
        b.AnswerLast(well);
    }
    // Ten seconds is well past the longest delay of 4 s, so a fourth prompt would have appeared by
    // now.
    b.run.RunFor(10);
    EXPECT_EQ(b.shown.size(), 3u);
    EXPECT_EQ(b.step->PromptCount(), 3);
    EXPECT_EQ(std::count(b.events.begin(), b.events.end(), "end"), 1);
    EXPECT_EQ(b.events.back(), "end");
    // A retry after a failure comes without a new build-up.
    EXPECT_EQ(std::count(b.events.begin(), b.events.end(), "pressure"), 2);
    // After the last prompt there is no pressure left to release.
    b.sfx->clip = nullptr;
    // With the clip cleared beforehand, a release that still played its sound would leave a clip
    // on the source. The single "released" dates from the second answer.
    b.step->ReleasePressure();
    EXPECT_EQ(b.sfx->clip, nullptr);
    EXPECT_EQ(std::count(b.events.begin(), b.events.end(), "released"), 1);
}

TEST(BoilingStep, WithNoSpawnZonesItSaysSoAndEnds) {
    PromptStep s;
    s.run.ExpectError("Pot: No spawn zones under the container");
    s.run.ExpectError("Pot: No spawn zone to spawn a prompt in; the step ends");
    SceneObject* o = s.scene->CreateObject("Pot");
    o->SetActive(false);
    auto* step = o->AddComponent<BoilingStep>();
    step->maxPrompts = 2;
    // The container exists but has no children, which is a different case from a container that
    // was never set.
    step->spawnZonesContainer = s.scene->CreateObject("Empty");
    int ends = 0;
    step->OnEnd.AddListener([&] { ++ends; });
    o->SetActive(true);
    step->BoilWater(HeatSetting::High);
    step->StartPressure();
    // Two spawns are asked for, as many as the step's maximum. Neither can show a prompt, yet the
    // end is announced once and the maximum counts as reached.
    step->SpawnPrompt();
    step->SpawnPrompt();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(step->MaxPromptReached());
}

// Both states share one clip, since the tests look only at the state's name. No transition leads
// back to "FirstSide", so one flip is enough to stay on the other side.
constexpr const char* kFlipController = R"({
  "parameters": [ { "name": "Flip", "type": "trigger" } ],
  "clips": [ { "name": "Still", "length": 1 } ],
  "layers": [ { "states": [ { "name": "FirstSide", "clip": "Still" }, { "name": "OtherSide", "clip": "Still" } ],
    "fromAny": [ { "to": "OtherSide", "conditions": [ { "parameter": "Flip" } ] } ] } ]
})";

// Each ingredient is a pair at the same index: the loose item to be dragged, and its picture on
// the grill. Both start hidden, and the step is expected to show and hide them in turn.
struct Grilling : PromptStep {
    GrillingStep* step = nullptr;
    std::vector<SceneObject*> loose;
    std::vector<SceneObject*> onGrill;
    int ends = 0;

    explicit Grilling(int ingredients, int perIngredient = 5) {
        AnimationController* flip = hud_test::LoadController("GrillFlip", kFlipController);
        SceneObject* o = scene->CreateObject("Grill");
        o->SetActive(false);
        step = o->AddComponent<GrillingStep>();
        step->maxPromptsPerIngredient = perIngredient;
        step->promptDelay = {0.5f, 1};
        for (SpawnZone* zone : Zones()) step->spawnZones.emplace_back(zone);
        for (int i = 0; i < ingredients; ++i) {
            SceneObject* grilled = UiObject(*scene, "OnGrill" + std::to_string(i), canvas);
            grilled->AddComponent<Animator>()->controller = flip;
            grilled->SetActive(false);
            SceneObject* item = UiObject(*scene, "Fish" + std::to_string(i), canvas);
            // This link is what lets ShowIngredientInCookware bring up the matching picture.
            item->AddComponent<Cookable>()->IngredientInCookware = grilled;
            item->SetActive(false);
            step->ingredientsToGrill.emplace_back(item);
            loose.push_back(item);
            onGrill.push_back(grilled);
        }
        step->OnEnd.AddListener([this] { ++ends; });
        // The scene's bindings: a new ingredient on the grill starts its prompts,
        // a good answer flips it, every answer moves the step on.
        listener->OnSuccess.AddListener([this] { step->FlipIngredient(); });
        listener->OnInputEnd.AddListener([this] { step->CheckGameState(); });
        o->SetActive(true);
        run.Step();
    }
    // Stands in for the player's drop. A current ingredient is required, so cooking must have
    // begun, or the step must have moved on to its next ingredient.
    void PutOnGrill() {
        step->CurrentIngredient()->GetComponent<Cookable>()->ShowIngredientInCookware();
        step->SpawnPrompt();
    }
};

TEST(GrillingStep, GrillsEachIngredientThroughItsPromptsAndEndsAfterTheLast) {
    Grilling g(3);
    g.step->BeginCookingIngredient();
    EXPECT_TRUE(g.loose[0]->ActiveSelf());
    EXPECT_FALSE(g.loose[1]->ActiveSelf());
    g.PutOnGrill();
    // Three ingredients with five prompts each make 15. The same loop checks the counting within
    // an ingredient and the handover between two.
    for (int prompt = 1; prompt <= 15; ++prompt) {
        const std::size_t before = g.shown.size();
        ASSERT_TRUE(g.run.RunUntil([&] { return g.shown.size() > before; }, 5)) << prompt;
        // For prompt 7 the ingredient index is 6 / 5 = 1, and the count within that ingredient is
        // 6 % 5 + 1 = 2.
        const int ingredient = (prompt - 1) / 5;
        EXPECT_EQ(g.step->CurrentIngredient(), g.loose[static_cast<std::size_t>(ingredient)]) << prompt;
        EXPECT_EQ(g.step->PromptCount(), (prompt - 1) % 5 + 1) << prompt;
        // Odd prompts are answered well and even ones badly, which shows that a failed answer uses
        // up a prompt too.
        g.AnswerLast(prompt % 2 == 1);
        EXPECT_TRUE(g.run.Logged("Current prompt count: " + std::to_string((prompt - 1) % 5 + 1)));
        // Prompts 5 and 10 hand over to the next ingredient. Prompt 15 is left out, because it
        // ends the step.
        if (prompt % 5 == 0 && prompt < 15) {
            // The next ingredient comes 2 s later; the grilled one leaves the grill.
            g.run.RunFor(1.95);
            EXPECT_TRUE(g.onGrill[static_cast<std::size_t>(ingredient)]->ActiveSelf());
            EXPECT_FALSE(g.loose[static_cast<std::size_t>(ingredient + 1)]->ActiveSelf());
            // Together with the 1.95 s above this makes 2.05 s, so the two sets of checks lie on
            // either side of the handover.
            g.run.RunFor(0.1);
            EXPECT_FALSE(g.onGrill[static_cast<std::size_t>(ingredient)]->ActiveSelf());
            EXPECT_TRUE(g.loose[static_cast<std::size_t>(ingredient + 1)]->ActiveSelf());
            EXPECT_EQ(g.ends, 0);
            g.PutOnGrill();
        }
    }
    EXPECT_EQ(g.ends, 1);
    EXPECT_EQ(g.shown.size(), 15u);
    // The longest prompt delay here is 1 s, so five quiet seconds show that neither a prompt nor a
    // second end follows.
    g.run.RunFor(5);
    EXPECT_EQ(g.shown.size(), 15u);
    EXPECT_EQ(g.ends, 1);
}

TEST(GrillingStep, AGoodAnswerFlipsTheIngredientOnTheGrill) {
    Grilling g(1, 2);
    g.step->BeginCookingIngredient();
    g.PutOnGrill();
    auto* anim = g.onGrill[0]->GetComponent<Animator>();
    ASSERT_TRUE(g.run.RunUntil([&] { return !g.shown.empty(); }, 5));
    g.run.Step();
    EXPECT_TRUE(anim->IsInState("FirstSide"));
    g.AnswerLast(false);
    // The frames give the animator time to act on a trigger, so staying on the first side means
    // that none was set.
    g.run.Step(2);
    EXPECT_TRUE(anim->IsInState("FirstSide"));
    ASSERT_TRUE(g.run.RunUntil([&] { return g.shown.size() == 2; }, 5));
    // This is the second of two prompts, so the same answer both flips the ingredient and ends the
    // step.
    g.AnswerLast(true);
    g.run.Step(2);
    EXPECT_TRUE(anim->IsInState("OtherSide"));
    EXPECT_EQ(g.ends, 1);
}

TEST(GrillingStep, WithNothingToGrillItSaysSoAndEnds) {
    PromptStep s;
    s.run.ExpectError("Grill: No ingredients to grill");
    SceneObject* o = s.scene->CreateObject("Grill");
    o->SetActive(false);
    auto* step = o->AddComponent<GrillingStep>();
    for (SpawnZone* zone : s.Zones()) step->spawnZones.emplace_back(zone);
    int ends = 0;
    step->OnEnd.AddListener([&] { ++ends; });
    o->SetActive(true);
    s.run.Step();
    EXPECT_EQ(s.run.CountLogged("Grill: No ingredients to grill"), 1u);
    // Beginning twice must still announce only one end.
    step->BeginCookingIngredient();
    step->BeginCookingIngredient();
    EXPECT_EQ(ends, 1);
}

// A step of one objective per prompt, rated by the calculator.
TEST(PromptObjective, RatesAStepOfPromptsByTheShareAnsweredWell) {
    struct Case {
        std::vector<bool> answers;
        int stars;
    };
    // With three prompts the stars equal the number answered well: three, two or one.
    const Case cases[] = {{{true, true, true}, 3}, {{true, false, true}, 2}, {{false, true, false}, 1}};
    for (const Case& c : cases) {
        PromptStep s;
        ObjectiveManager* manager = nullptr;
        RatingCalculator* calculator = nullptr;
        std::vector<int> stars;
        testing::LoadBuiltScene(s.run, "Step", [&](Scene& scene) {
            SceneObject* kitchen = scene.CreateObject("Kitchen");
            kitchen->AddComponent<Kitchen>();
            SceneObject* root = scene.CreateObject("Objectives");
            manager = root->AddComponent<ObjectiveManager>();
            for (std::size_t i = 0; i < c.answers.size(); ++i) {
                scene.CreateObject("Prompt" + std::to_string(i), root)->AddComponent<PromptObjective>();
            }
            calculator = kitchen->AddComponent<RatingCalculator>();
            calculator->objectiveManager = manager;
            calculator->OnFinalRatingCalculated.AddListener([&](int n) { stars.push_back(n); });
            s.listener->OnEvaluatePrompt.AddListener(calculator, &RatingCalculator::IncreasePromptRatingCount);
        });
        s.run.Step();
        // Plays the part of the scene's binding: when an objective asks to move on by itself, the
        // manager ends the current one.
        for (const Ref<Objective>& o : manager->Objectives()) {
            o->OnAutomaticallyGoToNext.AddListener([manager](Objective*) { manager->EndCurrentObjective(); });
        }
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            if (c.answers[i]) {
                s.listener->InvokeOnSuccess();
                s.listener->InvokeOnEvaluatePrompt(PromptRating::Great);
            } else {
                s.listener->InvokeOnFail();
                s.listener->InvokeOnEvaluatePrompt(PromptRating::Miss);
            }
            s.listener->InvokeOnInputEnd();
            // The answer is kept at once; the step moves on a moment later.
            s.run.RunFor(0.9);
            EXPECT_EQ(manager->CurrentObjective(), static_cast<int>(i));
            EXPECT_TRUE(stars.empty());
            // The checks at 0.9 s and 1.1 s bracket the pause between an answer and the next
            // objective.
            s.run.RunFor(0.2);
            // After the last answer there is no next objective to check; the final stars arrive
            // instead, once.
            if (i + 1 < c.answers.size()) {
                EXPECT_EQ(manager->CurrentObjective(), static_cast<int>(i + 1));
            }
        }
        EXPECT_EQ(stars, std::vector<int>{c.stars});
        const int good = static_cast<int>(std::count(c.answers.begin(), c.answers.end(), true));
        EXPECT_EQ(calculator->PromptRatingCount(PromptRating::Great), good);
        EXPECT_EQ(calculator->PromptRatingCount(PromptRating::Miss), static_cast<int>(c.answers.size()) - good);
        EXPECT_TRUE(s.run.Logged("Correct: " + std::to_string(good)));
    }
}

}  // namespace
}  // namespace simmer
