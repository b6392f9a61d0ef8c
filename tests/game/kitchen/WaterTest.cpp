/*
 * Checks the water, scum and pouring steps of a cooking scene by driving them frame by frame and
 * reading back animator numbers, sounds, hints, logs and objective results. Each test builds its
 * own Pot, or the Skimming scene derived from it, so no level, count or listener carries over.
 * Input is set or raised first and a step run after it, since the objectives react as frames pass.
 * Listeners on the objective gather the statuses reached and the ready signals, and End() then
 * settles whether it succeeded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/framework/SingletonManager.h"
#include "game/hud/DialogueHintDisplay.h"
#include "game/hud/DialogueHintManager.h"
#include "game/input/SwipeData.h"
#include "game/input/SwipeDetector.h"
#include "game/input/SwipeDirection.h"
#include "game/kitchen/KitchenUtensil.h"
#include "game/kitchen/WaterScum.h"
#include "game/kitchen/WaterStateController.h"
#include "game/kitchen/WaterToBoil.h"
#include "game/objectives/PourObjective.h"
#include "game/objectives/RemoveScumObjective.h"
#include "game/objectives/WaitForScumObjective.h"
#include "tests/game/HudFixture.h"

namespace simmer::hud_test {
namespace {

using WaterState = WaterStateController::WaterState;
using Status = ObjectiveState::Status;

// One state and no transitions are enough: the tests only read back the "State" number that the
// water code sets, not what the animator would play for it.
constexpr const char* kWaterController = R"({
  "parameters": [ { "name": "State", "type": "int" } ],
  "layers": [ { "states": [ { "name": "Still" } ] } ]
})";

// A pot of water with its sounds, a bowl and its stream, scum with `pieces` pieces, a ladle,
// and a hint bubble that shows the last line a hint manager was given.
struct Pot : HudRun {
    Scene& scene = run.NewScene("Soup");
    SceneObject* canvas = scene.CreateObject("Canvas");
    AudioClip* pouring = Assets::Create<AudioClip>("Pouring");
    AudioClip* simmering = Assets::Create<AudioClip>("Simmering");
    SceneObject* waterObject = UiObject(scene, "Water", canvas);
    Animator* waterAnimator = waterObject->AddComponent<Animator>();
    AudioSource* waterSound = waterObject->AddComponent<AudioSource>();
    // Set in the constructor rather than here, because what the component works with has to come
    // first: the water's animator gets its controller and the scum layer its pieces before either
    // component is added.
    WaterStateController* water = nullptr;
    SceneObject* bowl = UiObject(scene, "Bowl", canvas);
    SceneObject* stream = UiObject(scene, "Stream", bowl);
    SceneObject* scumParent = UiObject(scene, "Surface", canvas);
    SceneObject* scumLayer = UiObject(scene, "Scum", scumParent);
    WaterScum* scum = nullptr;
    KitchenUtensil* ladle = nullptr;
    DialogueHintManager* hints = nullptr;
    // Statuses in the order their states were reached, across the whole life of the pot. Tests
    // compare the full list, so a status raised twice would show up as an extra entry.
    std::vector<Status> reached;
    int readyForNext = 0;

    explicit Pot(int pieces = 4) {
        canvas->AddComponent<Canvas>();
        scene.CreateObject("Kitchen")->AddComponent<Kitchen>();
        // Clips of two seconds of silence, so a sound keeps playing between the steps.
        pouring->length = 30;
        simmering->length = 2;
        waterAnimator->controller = LoadController("Water", kWaterController);
        water = waterObject->AddComponent<WaterStateController>();
        water->sfx.PouringSfx = pouring;
        water->sfx.SimmeringSfx = simmering;
        bowl->AddComponent<Animator>()->controller = LoadController("Sliding", kSlidingController);
        stream->AddComponent<Animator>();
        // The bowl starts hidden so that a test finding it active knows the objective brought it
        // out.
        bowl->SetActive(false);
        // The pieces are made before WaterScum is added, and nothing here fills its list: the
        // component finds them itself. Their names end in their index, which is what the "Removed
        // Piece3" log checks rely on.
        for (int i = 0; i < pieces; ++i) UiObject(scene, "Piece" + std::to_string(i), scumLayer)->AddComponent<Image>();
        scum = scumLayer->AddComponent<WaterScum>();
        scumParent->SetActive(false);
        ladle = UiObject(scene, "Ladle", canvas)->AddComponent<KitchenUtensil>();

        Template* bubble = Template::FromBuilder("Bubble", [](SceneObject& root) {
            root.AddComponent<UiRect>();
            auto* display = root.AddComponent<DialogueHintDisplay>();
            display->characterPortrait = UiObject(root.GetScene(), "Portrait", &root)->AddComponent<Image>();
            display->dialogueText = UiObject(root.GetScene(), "Text", &root)->AddComponent<Text>();
        });
        SceneObject* hintObject = scene.CreateObject("HintManager");
        // Kept inactive while the panel, prefab and pool size are filled in, so the manager does
        // not start up with those fields still empty.
        hintObject->SetActive(false);
        hints = hintObject->AddComponent<DialogueHintManager>();
        hints->dialogueHintPanel = UiObject(scene, "Hints", canvas);
        hints->dialogueHintDisplayPrefab = bubble;
        // With a single bubble in the pool, the first one is the only place a line can appear, so
        // HintShown() need not search.
        hints->poolCount = 1;
        hintObject->SetActive(true);
        run.Step();
    }

    // Gives an empty string when there is no bubble, when it is hidden or when it has no text, so
    // a test can compare the result without checking for null.
    std::string HintShown() {
        const DialogueHintDisplay* bubble = hints->Bubbles().empty() ? nullptr : hints->Bubbles()[0].Get();
        return bubble && bubble->Shown() && bubble->dialogueText ? bubble->dialogueText->text : "";
    }

    // Builds an objective on an inactive object, so that `configure` has set its fields before it
    // wakes. The ready listener is attached before activation and would catch a signal raised
    // during it; the state listeners come after, so a status reached while activating is not
    // recorded. The listeners hold `this`, so the pot must stay in place while the objective
    // lives.
    template <class T>
    T* Objective(const std::function<void(T&, SceneObject&)>& configure) {
        SceneObject* o = scene.CreateObject("Objective");
        o->SetActive(false);
        T* objective = o->AddComponent<T>();
        configure(*objective, *o);
        objective->OnReadyForNext.AddListener([this](simmer::Objective*) { ++readyForNext; });
        o->SetActive(true);
        for (ObjectiveState* state : objective->ObjectiveStates) {
            state->OnStateReached.AddListener([this](ObjectiveState* s) { reached.push_back(s->StatusType()); });
        }
        return objective;
    }

    PourObjective* Pour() {
        return Objective<PourObjective>([this](PourObjective& pour, SceneObject&) {
            pour.waterBowl = bowl->GetComponent<Animator>();
            pour.waterBowlFlow = stream->GetComponent<Animator>();
            pour.water = water;
            pour.dialogueHint.dialogueText = "Tilt the phone to pour.";
        });
    }

    // Both vectors have length 1, as gravity on a resting phone would: upright is straight down,
    // and pouring leans it to negative x (0.36 + 0.64 = 1), about 37 degrees from upright.
    void Tilt(bool pouring) { Input::SetAcceleration(pouring ? Vec3{-0.6f, -0.8f, 0} : Vec3{0, -1, 0}); }
};

TEST(WaterStateController, OnePouringSoundThroughTheLevelsAndALoopWhileItSimmers) {
    Pot p;
    struct Case {
        WaterState state;
        AudioClip* clip;
        bool playing;
        bool loop;
        int playCount;  // starts so far
    };
    // The rows run in order on the same water, so each play count includes the rows before it.
    // Pouring2 keeps the count at 1 because its clip is already playing, while Simmering brings it
    // to 2.
    const Case cases[] = {
        {WaterState::Pouring1, p.pouring, true, false, 1},
        {WaterState::Pouring2, p.pouring, true, false, 1},  // neither restarted nor stopped
        {WaterState::Still, nullptr, false, false, 1},
        {WaterState::Simmering, p.simmering, true, true, 2},
        {WaterState::Pouring, p.pouring, true, false, 3},   // another clip starts afresh
        {WaterState::None, nullptr, false, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.state));
        p.water->SwitchState(c.state);
        p.run.Step(10);
        EXPECT_EQ(p.waterAnimator->GetInteger("State"), static_cast<int>(c.state));
        EXPECT_EQ(p.waterSound->clip, c.clip);
        EXPECT_EQ(p.waterSound->IsPlaying(), c.playing);
        EXPECT_EQ(p.waterSound->loop, c.loop);
        EXPECT_EQ(p.waterSound->PlayCount(), c.playCount);
    }
    // Any number passes, as authored events may: 7 is none of the sounding states.
    p.water->SwitchState(3);
    p.water->SwitchState(7);
    EXPECT_FALSE(p.waterSound->IsPlaying());
    EXPECT_EQ(p.waterAnimator->GetInteger("State"), 7);
}

TEST(WaterScum, ShowsAPieceEveryIntervalAndTakesThemAwayLastFirst) {
    Pot p(4);
    ASSERT_EQ(p.scum->waterScum.size(), 4u);
    // The pieces were created without being hidden, so the component itself must have put them
    // away.
    for (const Ref<Image>& piece : p.scum->waterScum) EXPECT_FALSE(piece->Owner().ActiveSelf());
    p.scumParent->SetActive(true);
    p.scum->StartRoutine(p.scum->Display());
    std::vector<double> shownAt;
    double displayedAt = 0;
    // Taken right after the routine starts, with no frame between, so the times below count from
    // the start of the display.
    const double start = Time::Now();
    while (Time::Now() - start < 10) {
        const int before = p.scum->currentIndex;
        p.run.Step();
        // A rise in the index marks the frame in which a piece appeared. Two pieces in one frame
        // would give a single entry and fail the size check below.
        if (p.scum->currentIndex > before) shownAt.push_back(Time::Now() - start);
        if (p.scum->Displayed() && displayedAt == 0) displayedAt = Time::Now() - start;
    }
    ASSERT_EQ(shownAt.size(), 4u);
    // Pieces are due at 2, 4, 6 and 8 seconds. A time can only be seen at a frame's end, hence the
    // tolerance of one frame plus a little for rounding.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(shownAt[static_cast<std::size_t>(i)], 2.0 * (i + 1), 1.0 / 60 + 1e-6);
    EXPECT_NEAR(displayedAt, 8, 1.0 / 60 + 1e-6);
    EXPECT_EQ(p.run.CountLogged("Showing scum..."), 4u);
    EXPECT_TRUE(p.run.Logged("Display: 3"));
    // The index counts the pieces on show, so the one to take is just below it: from 4, the first
    // call hides piece 3 and the second piece 2.
    p.scum->Remove();
    p.scum->Remove();
    EXPECT_FALSE(p.scum->waterScum[3]->Owner().ActiveSelf());
    EXPECT_FALSE(p.scum->waterScum[2]->Owner().ActiveSelf());
    EXPECT_TRUE(p.scum->waterScum[1]->Owner().ActiveSelf());
    EXPECT_EQ(p.run.IndexOf("Removed Piece3") < p.run.IndexOf("Removed Piece2"), true);
    EXPECT_FALSE(p.scum->Removed());
    p.scum->Remove();
    p.scum->Remove();
    EXPECT_TRUE(p.scum->Removed());
    EXPECT_TRUE(p.run.Logged("Removed all scum"));
    // With nothing shown there is nothing to take: no piece index runs below zero.
    p.scum->Remove();
    EXPECT_EQ(p.scum->currentIndex, 0);
}

TEST(WaterToBoil, PlaysTheFirstClipOnceThenTheBoil) {
    Pot p;
    AudioClip* start = Assets::Create<AudioClip>("BoilStart");
    // The length comes from the samples: one second's worth at the audio rate, in one channel.
    start->SetSamples(std::vector<float>(kAudioRate, 0.1f), 1);  // one second
    AudioClip* boil = Assets::Create<AudioClip>("Boil");
    boil->length = 5;
    SceneObject* o = p.scene.CreateObject("Boil");
    auto* source = o->AddComponent<AudioSource>();
    // The source is left looping on purpose: the change to the second clip must come about even on
    // a source that arrives set to repeat.
    source->loop = true;
    auto* toBoil = o->AddComponent<WaterToBoil>();
    toBoil->sfx = source;
    toBoil->waterSFX = {start, boil};
    p.run.Step();
    EXPECT_EQ(source->clip, start);
    // With the step before it, this ends at about 0.92 seconds, just inside the first clip; the
    // next run passes its end at 1 second.
    p.run.RunFor(0.9);
    EXPECT_EQ(source->clip, start);
    p.run.RunFor(0.2);
    EXPECT_EQ(source->clip, boil);
    EXPECT_TRUE(source->IsPlaying());
    // One start for each clip. A third would mean that one of them had been started again.
    EXPECT_EQ(source->PlayCount(), 2);
}

TEST(PourObjective, PouringWithoutPauseStepsALevelEveryTwoSeconds) {
    Pot p;
    PourObjective* pour = p.Pour();
    p.run.Step();
    ASSERT_TRUE(pour->Active());
    EXPECT_TRUE(p.bowl->ActiveSelf());
    EXPECT_FALSE(p.stream->ActiveSelf());
    EXPECT_EQ(p.HintShown(), "Tilt the phone to pour.");
    p.Tilt(true);
    p.run.Step();
    // The first frame of pouring already gives level 10 and the ready signal; the two-second steps
    // count up from there.
    EXPECT_EQ(pour->CurrentWaterState(), 10);
    EXPECT_EQ(p.readyForNext, 1);
    EXPECT_TRUE(p.stream->ActiveSelf());
    EXPECT_TRUE(p.waterSound->IsPlaying());
    EXPECT_TRUE(p.run.Logged("Pouring"));
    EXPECT_TRUE(p.run.Logged("Current Tilt: (-0.60, -0.80, 0.00)"));
    struct Level {
        double at;  // seconds of pouring
        int level;
        std::vector<Status> reached;
    };
    // The level is 10 plus the whole two-second spans poured: 4.1 seconds holds two, so 12.
    // Samples lie 0.1 seconds to one side of a mark, to stay clear of frame rounding. Level 14 is
    // the perfect one and 15 is over; `reached` lists everything so far, so the last row shows
    // that level 16 adds no status.
    const Level levels[] = {
        {1.9, 10, {}}, {2.1, 11, {}}, {4.1, 12, {}}, {6.1, 13, {}},
        {8.1, 14, {Status::Perfect}}, {10.1, 15, {Status::Perfect, Status::Over}},
        {12.1, 16, {Status::Perfect, Status::Over}},
    };
    // The step that checked the first frame has already poured for one frame, so the count starts
    // there and not at zero.
    double poured = 1.0 / 60;
    for (const Level& l : levels) {
        while (poured < l.at) {
            p.run.Step();
            poured += 1.0 / 60;
        }
        EXPECT_EQ(pour->CurrentWaterState(), l.level) << l.at;
        EXPECT_EQ(p.waterAnimator->GetInteger("State"), std::min(l.level, 16)) << l.at;
        EXPECT_EQ(p.reached, l.reached) << l.at;
    }
    // Past the sixth level the bowl is upright again and nothing flows.
    p.run.Step(5);
    // The phone is still tilted at this point, so it is the objective that ends the pour, not the
    // player.
    EXPECT_FLOAT_EQ(p.bowl->transform.LocalRotation(), 0);
    EXPECT_FALSE(p.stream->ActiveSelf());
    EXPECT_EQ(pour->CurrentWaterState(), 16);
}

TEST(PourObjective, StoppingEarlyIsUnderAndTheEndSetsThePerfectLevel) {
    Pot p;
    PourObjective* pour = p.Pour();
    p.run.Step();
    p.Tilt(true);
    p.run.RunFor(3);
    // The bowl tips further while pouring, up to its limit.
    EXPECT_GT(p.bowl->transform.LocalRotation(), 20);
    EXPECT_LT(p.bowl->transform.LocalRotation(), 21);
    p.Tilt(false);
    p.run.Step();
    // Three seconds hold one full span of two, so the level is 11, short of the perfect 14:
    // stopping here counts as under.
    EXPECT_EQ(pour->CurrentWaterState(), 11);
    EXPECT_EQ(p.reached, std::vector<Status>{Status::Under});
    EXPECT_FALSE(p.waterSound->IsPlaying());
    EXPECT_FLOAT_EQ(p.bowl->transform.LocalRotation(), 0);
    p.run.RunFor(1);  // the first line has gone by itself, with its scheduled hide
    // Ending on the wrong level fails the objective but still moves the water to 14, so the next
    // step finds the right amount. The jump must not start the pouring sound.
    pour->End();
    EXPECT_FALSE(pour->Successful());
    EXPECT_EQ(pour->CurrentWaterState(), 14);
    EXPECT_EQ(p.waterAnimator->GetInteger("State"), 14);
    EXPECT_FALSE(p.waterSound->IsPlaying());
    EXPECT_EQ(p.HintShown(), "Let me adjust the amount of water...");
    // The next objective begins at once with a line of its own: the correction
    // stays up to be read first.
    p.hints->Show({nullptr, "Now the onion."});
    p.run.RunFor(2);
    EXPECT_EQ(p.HintShown(), "Let me adjust the amount of water...");
    // Brings the time since End() to 2.6 seconds. The correction was still up at 2, so the waiting
    // line takes over somewhere between the two.
    p.run.RunFor(0.6);
    EXPECT_EQ(p.HintShown(), "Now the onion.");
}

TEST(PourObjective, APauseKeepsThePouringTimeGathered) {
    Pot p;
    PourObjective* pour = p.Pour();
    p.run.Step();
    p.Tilt(true);
    p.run.RunFor(1.5);
    p.Tilt(false);
    p.run.RunFor(1);
    EXPECT_EQ(pour->CurrentWaterState(), 10);
    p.Tilt(true);
    // 1.5 seconds before the pause and 0.55 after make 2.05, just past the first mark. Had the
    // pause cleared the time, 0.55 alone would leave the level at 10.
    p.run.RunFor(0.55);
    EXPECT_EQ(pour->CurrentWaterState(), 11);
    // Stopping at the perfect level (a little past its 8 seconds, which frame times summed
    // in floating point reach a frame late at each level): no correction is needed.
    p.run.RunFor(6.1);
    p.Tilt(false);
    p.run.Step();
    EXPECT_EQ(pour->CurrentWaterState(), 14);
    pour->End();
    // The result follows the level at the end: having stopped short once, during the pause, does
    // not spoil it.
    EXPECT_TRUE(pour->Successful());
    EXPECT_NE(p.HintShown(), "Let me adjust the amount of water...");
}

TEST(WaitForScumObjective, PerfectWhenAllHaveShownAndReadyOnceTwoHave) {
    struct Case {
        double waited;
        bool ready;
        bool successful;
    };
    // With a piece every two seconds, 3 seconds shows one, 4.1 shows two and 8.1 all four. Two are
    // enough for the ready signal, but success needs the full set.
    for (const Case& c : {Case{3, false, false}, Case{4.1, true, false}, Case{8.1, true, true}}) {
        Pot p(4);
        auto* wait = p.Objective<WaitForScumObjective>(
            [&](WaitForScumObjective& w, SceneObject&) { w.waterScum = p.scum; });
        p.run.Step();
        // The pot leaves the surface hidden, so the objective must have shown it.
        EXPECT_TRUE(p.scumParent->ActiveSelf());
        p.run.RunFor(c.waited);
        EXPECT_EQ(p.readyForNext > 0, c.ready) << c.waited;
        wait->End();
        EXPECT_EQ(wait->Successful(), c.successful) << c.waited;
        // The display stops with the objective.
        const int shown = p.scum->currentIndex;
        // Four seconds would bring up two more pieces if the display were still running. In the
        // last case all are up already, so the check tells something only in the first two.
        p.run.RunFor(4);
        EXPECT_EQ(p.scum->currentIndex, shown);
    }
}

// A pot whose three pieces of scum are already up, with the ladle in the cookware and the skimming
// objective running. The display is run directly, without a waiting objective.
struct Skimming : Pot {
    RemoveScumObjective* skim = nullptr;
    int scoopsBegun = 0;
    int scoopsEnded = 0;

    Skimming() : Pot(3) {
        scumParent->SetActive(true);
        scum->StartRoutine(scum->Display());
        // The third piece is due at 6 seconds; the objective is made only after that, so it starts
        // with all three to remove.
        run.RunFor(6.1);
        skim = Objective<RemoveScumObjective>([this](RemoveScumObjective& r, SceneObject& o) {
            // The detector is added to the objective's own object before it is activated, so it is
            // there when the objective wakes.
            o.AddComponent<SwipeDetector>();
            r.waterScum = scum;
            r.ladle = ladle;
        });
        skim->OnScoopBegin.AddListener([this] { ++scoopsBegun; });
        skim->OnScoopEnd.AddListener([this] { ++scoopsEnded; });
        ladle->SetInCookware(true);
        run.Step();
    }
    // Raises the shared swipe event directly, without touch input. The two points always run
    // leftward, whatever the direction given, so a rejected Right shows that the objective goes by
    // the direction field and not by the points.
    void Swipe(SwipeDirection direction) {
        SwipeDetector::OnSwipe().Raise(SwipeData{{600, 900}, {300, 900}, direction});
    }
};

TEST(RemoveScumObjective, OneLeftwardSwipeSkimsOnePieceLastShownFirst) {
    Skimming s;
    ASSERT_EQ(s.scum->currentIndex, 3);
    for (SwipeDirection wrong : {SwipeDirection::Right, SwipeDirection::Up, SwipeDirection::RightDown}) {
        s.Swipe(wrong);
        s.run.Step();
    }
    // A leftward swipe with the ladle out of the cookware must do nothing, so the direction alone
    // is not enough to begin a scoop.
    s.ladle->SetInCookware(false);
    s.Swipe(SwipeDirection::Left);
    s.run.Step();
    EXPECT_EQ(s.scoopsBegun, 0);
    EXPECT_EQ(s.scum->currentIndex, 3);
    s.ladle->SetInCookware(true);
    struct Scoop {
        SwipeDirection direction;
        int shownAfter;
        std::vector<Status> reached;
    };
    // Under is reached with the first piece and not again with the second; Perfect comes when none
    // is left.
    const Scoop scoops[] = {
        {SwipeDirection::Left, 2, {Status::Under}},
        {SwipeDirection::LeftUp, 1, {Status::Under}},
        {SwipeDirection::LeftDown, 0, {Status::Under, Status::Perfect}},
    };
    for (const Scoop& scoop : scoops) {
        s.Swipe(scoop.direction);
        // A second swipe while the ladle is still scooping is not another scoop.
        s.Swipe(SwipeDirection::Left);
        EXPECT_TRUE(s.skim->IsSwiping());
        s.run.Step(3);
        EXPECT_EQ(s.scum->currentIndex, scoop.shownAfter);
        // The number still shown is also the index of the piece just taken: after the first scoop
        // 2 remain, and piece 2 is the hidden one.
        EXPECT_FALSE(s.scum->waterScum[static_cast<std::size_t>(scoop.shownAfter)]->Owner().ActiveSelf());
        EXPECT_EQ(s.reached, scoop.reached);
    }
    EXPECT_EQ(s.skim->ScumRemovedCount(), 3);
    // Six leftward swipes were raised in the loop, two for each scoop, yet only three scoops
    // began.
    EXPECT_EQ(s.scoopsBegun, 3);
    EXPECT_EQ(s.scoopsEnded, 2);  // after the last piece the ladle stays out
    EXPECT_EQ(s.readyForNext, 1);
    EXPECT_LT(s.run.IndexOf("Removed Piece2"), s.run.IndexOf("Removed Piece1"));
    EXPECT_LT(s.run.IndexOf("Removed Piece1"), s.run.IndexOf("Removed Piece0"));
    // With no scum left, even a valid swipe begins no scoop, so the count stays at 3.
    s.Swipe(SwipeDirection::Left);
    s.run.Step(3);
    EXPECT_EQ(s.scoopsBegun, 3);
    s.skim->End();
    EXPECT_TRUE(s.skim->Successful());
}

}  // namespace
}  // namespace simmer::hud_test
