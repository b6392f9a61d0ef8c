/*
 * Tests how an animator moves between states, keeps time, holds parameters, swaps controllers and
 * stacks layers. Each test loads a controller from JSON, drives the animator through its setters
 * or by stepping frames of 1/60 s, and checks the state, normalized time or posed values. Many
 * frame counts rest on the order within a frame: transitions are tried first, then time advances.
 * An end reached in one frame is therefore acted on in the next, and a newly entered state already
 * plays in the frame that enters it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/animation/AnimationFixture.h"

namespace simmer::animation_test {
namespace {

// A door that opens on "open" and shuts on "close".
constexpr const char* kDoor = R"({
  "parameters": [ { "name": "open", "type": "trigger" }, { "name": "close", "type": "trigger" } ],
  "layers": [ { "name": "Base", "states": [
    { "name": "Closed", "transitions": [ { "to": "Open", "conditions": [ { "parameter": "open" } ] } ] },
    { "name": "Open", "transitions": [ { "to": "Closed", "conditions": [ { "parameter": "close" } ] } ] }
  ] } ]
})";

TEST(AnimatorTriggers, StaySetUntilATransitionConsumesThemAndAreConsumedOnce) {
    AnimationFixture f;
    // The first state listed in a layer is where it starts, so Closed is current before a frame
    // has run.
    Animator* door = f.Animate(AnimationFixture::Load("Door", kDoor));
    EXPECT_TRUE(door->IsInState("Closed"));

    // Nothing in Closed tests "close": it waits.
    door->FireTrigger("close");
    f.run.Step(5);
    EXPECT_TRUE(door->IsInState("Closed"));

    door->FireTrigger("open");
    // close is still set when Open is entered, but Open's transitions are first tried in the next
    // frame, so the door is seen open for one frame.
    f.run.Step();
    EXPECT_TRUE(door->IsInState("Open"));
    f.run.Step();
    EXPECT_TRUE(door->IsInState("Closed")) << "the waiting close fires as soon as a transition tests it";

    // Had open survived its transition, Closed would hand over to Open again within these frames.
    f.run.Step(5);
    EXPECT_TRUE(door->IsInState("Closed")) << "open was consumed by its transition";
    door->FireTrigger("open");
    // A leftover close would shut the door in the second of these frames.
    f.run.Step(5);
    EXPECT_TRUE(door->IsInState("Open")) << "close was consumed too";

    door->FireTrigger("close");
    // Resetting clears the trigger before a frame can test it.
    door->ResetTrigger("close");
    f.run.Step(3);
    EXPECT_TRUE(door->IsInState("Open"));
}

TEST(AnimatorTriggers, ATriggerWaitsForTheOtherConditionsOfItsTransition) {
    AnimationFixture f;
    Animator* door = f.Animate(AnimationFixture::Load("Locked", R"({
      "parameters": [ { "name": "open", "type": "trigger" }, { "name": "locked", "type": "bool", "default": true } ],
      "layers": [ { "states": [
        { "name": "Closed", "transitions": [ { "to": "Open", "conditions": [
            { "parameter": "open" }, { "parameter": "locked", "equals": false } ] } ] },
        { "name": "Open", "transitions": [ { "to": "Closed", "conditions": [ { "parameter": "open" } ] } ] }
      ] } ]
    })"));
    door->FireTrigger("open");
    // open is set in each of these frames while locked holds the transition back, and a failed
    // attempt must leave the trigger set.
    f.run.Step(3);
    EXPECT_TRUE(door->IsInState("Closed"));
    door->SetFlag("locked", false);
    // The trigger fired earlier is still waiting, so clearing locked is enough.
    f.run.Step();
    EXPECT_TRUE(door->IsInState("Open"));
    // Open returns to Closed on the same trigger, so staying here shows that the single firing was
    // used up.
    f.run.Step(3);
    EXPECT_TRUE(door->IsInState("Open"));
}

// One row of the comparison table: the parameter p has this type, set gives it a value after
// loading, and fires says whether the transition from A to B must then be taken.
struct ConditionCase {
    const char* type;
    const char* condition;  // the comparison, after "parameter": "p"
    std::function<void(Animator&)> set;
    bool fires;
};

TEST(AnimatorConditions, EachComparisonHoldsExactlyWhenItShould) {
    // The ordering comparisons are strict, so each is also tried at its limit: 3 is neither
    // greater nor less than 3, and likewise for 0.5.
    const std::vector<ConditionCase> cases = {
        {"bool", R"("equals": true)", [](Animator& a) { a.SetFlag("p", true); }, true},
        {"bool", R"("equals": true)", [](Animator& a) { a.SetFlag("p", false); }, false},
        {"bool", R"("equals": false)", [](Animator& a) { a.SetFlag("p", false); }, true},
        {"int", R"("equals": 3)", [](Animator& a) { a.SetInt("p", 3); }, true},
        {"int", R"("equals": 3)", [](Animator& a) { a.SetInt("p", 4); }, false},
        {"int", R"("notEquals": 3)", [](Animator& a) { a.SetInt("p", 4); }, true},
        {"int", R"("notEquals": 3)", [](Animator& a) { a.SetInt("p", 3); }, false},
        {"int", R"("greater": 3)", [](Animator& a) { a.SetInt("p", 4); }, true},
        {"int", R"("greater": 3)", [](Animator& a) { a.SetInt("p", 3); }, false},
        {"int", R"("less": 3)", [](Animator& a) { a.SetInt("p", 2); }, true},
        {"int", R"("less": 3)", [](Animator& a) { a.SetInt("p", 3); }, false},
        {"float", R"("greater": 0.5)", [](Animator& a) { a.SetNumber("p", 0.75f); }, true},
        {"float", R"("greater": 0.5)", [](Animator& a) { a.SetNumber("p", 0.5f); }, false},
        {"float", R"("less": 0.5)", [](Animator& a) { a.SetNumber("p", 0.25f); }, true},
        {"float", R"("less": 0.5)", [](Animator& a) { a.SetNumber("p", 0.5f); }, false},
    };
    // Gives each controller its own name and path: Case0, Case1 and so on.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.condition);
        AnimationFixture f;
        // The defaults (false, 0, 0) hold none of the true cases above.
        Animator* animator =
            f.Animate(AnimationFixture::Load("Case" + std::to_string(n++), std::string(R"({
          "parameters": [ { "name": "p", "type": ")") + c.type + R"(" } ],
          "layers": [ { "states": [
            { "name": "A", "transitions": [ { "to": "B", "conditions": [ { "parameter": "p", )" +
                                                                               c.condition + R"( } ] } ] },
            { "name": "B" } ] } ] })"));
        // Set before the first frame, so that frame's transition test already sees the value and
        // one step decides the case.
        c.set(*animator);
        f.run.Step();
        EXPECT_EQ(animator->IsInState("B"), c.fires);
    }
}

// A half-second swing that rests when done, or swings back early once "ready".
constexpr const char* kSwing = R"({
  "parameters": [ { "name": "ready", "type": "bool" } ],
  "clips": [ { "name": "Swing", "length": 0.5 }, { "name": "Rest", "length": 1 } ],
  "layers": [ { "states": [
    { "name": "Swing", "clip": "Swing", "transitions": [
        { "to": "Back", "timed": true, "atTime": 0.5, "conditions": [ { "parameter": "ready", "equals": true } ] },
        { "to": "Rest", "timed": true, "atTime": 1 } ] },
    { "name": "Rest", "clip": "Rest" },
    { "name": "Back", "clip": "Rest" }
  ] } ]
})";

TEST(AnimatorExitTime, ATransitionWaitsUntilTheSourceHasPlayedThatFar) {
    AnimationFixture f;
    Animator* animator = f.Animate(AnimationFixture::Load("Swing", kSwing));
    // 30 frames are 0.5 s, the whole swing. The transition to Back came due halfway but also needs
    // ready, which was not set.
    f.run.Step(30);
    EXPECT_TRUE(animator->IsInState("Swing"));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
    // Transitions are tried before time advances: the frame after the end.
    f.run.Step();
    EXPECT_TRUE(animator->IsInState("Rest"));
    EXPECT_NEAR(animator->NormalizedTime(), 1.0f / 60.0f, 1e-5f) << "the new state starts at 0 and plays this frame";
}

TEST(AnimatorExitTime, AConditionMetEarlyWaitsForTheExitTime) {
    AnimationFixture f;
    Animator* animator = f.Animate(AnimationFixture::Load("Swing", kSwing));
    animator->SetFlag("ready", true);
    // atTime is a share of the clip's length: 0.5 of 0.5 s is 0.25 s, or 15 frames. The fifteenth
    // frame arrives there after its transitions were tried, so Back follows in the sixteenth.
    f.run.Step(15);
    EXPECT_TRUE(animator->IsInState("Swing"));
    f.run.Step();
    EXPECT_TRUE(animator->IsInState("Back"));
}

// Both fromAny and Idle's first transition react to hit but lead to different states, so the state
// reached tells which was tried first. Walk has no transitions of its own and can be left through
// fromAny alone. Hit's timed transition gives no atTime and leaves at the end of the 0.25 s
// flinch, which is 15 frames.
constexpr const char* kHit = R"({
  "parameters": [ { "name": "hit", "type": "trigger" }, { "name": "walk", "type": "trigger" } ],
  "clips": [ { "name": "Idle", "length": 1, "loop": true }, { "name": "Flinch", "length": 0.25 } ],
  "layers": [ { "states": [
      { "name": "Idle", "clip": "Idle", "transitions": [
          { "to": "Walk", "conditions": [ { "parameter": "hit" } ] },
          { "to": "Walk", "conditions": [ { "parameter": "walk" } ] } ] },
      { "name": "Walk", "clip": "Idle" },
      { "name": "Hit", "clip": "Flinch", "transitions": [ { "to": "Idle", "timed": true } ] } ],
    "fromAny": [ { "to": "Hit", "conditions": [ { "parameter": "hit" } ] } ] } ]
})";

TEST(AnimatorAnyState, FiresFromWhicheverStateIsCurrentAndComesBeforeItsOwnTransitions) {
    AnimationFixture f;
    Animator* animator = f.Animate(AnimationFixture::Load("Hit", kHit));
    animator->FireTrigger("hit");
    f.run.Step();
    EXPECT_TRUE(animator->IsInState("Hit"));

    animator->FireTrigger("walk");
    // The entering frame already played 1 of the flinch's 15 frames: 14 more finish it, the next
    // goes to Idle, and the sixteenth takes walk, which stayed set meanwhile.
    f.run.Step(16);  // the flinch ends and Idle hands over to Walk
    ASSERT_TRUE(animator->IsInState("Walk"));
    animator->FireTrigger("hit");
    f.run.Step();
    EXPECT_TRUE(animator->IsInState("Hit"));
}

TEST(AnimatorAnyState, LeavesTheCurrentStateAloneUnlessAllowedToRestartIt) {
    for (bool toSelf : {false, true}) {
        SCOPED_TRACE(toSelf ? "toSelf" : "not toSelf");
        AnimationFixture f;
        std::string json = kHit;
        // The 12 is the length of the searched text, so the two must change together. If kHit no
        // longer contains that text, find returns npos and replace throws std::out_of_range.
        json.replace(json.find(R"("to": "Hit",)"), 12,
                     std::string(R"("to": "Hit", "toSelf": )") + (toSelf ? "true," : "false,"));
        Animator* animator = f.Animate(AnimationFixture::Load("Hit", json));
        animator->FireTrigger("hit");
        // Hit is entered and played in the first of these frames, so it now stands at 6/15 of the
        // flinch.
        f.run.Step(6);
        animator->FireTrigger("hit");
        f.run.Step();
        ASSERT_TRUE(animator->IsInState("Hit"));
        if (toSelf) {
            // Restarted at 0 and played for one frame: (1/60) / 0.25 = 1/15.
            EXPECT_NEAR(animator->NormalizedTime(), 1.0f / 15.0f, 1e-5f);
        } else {
            // Left running, the flinch moves on from 6/15 to 7/15, and the second hit is not
            // consumed.
            EXPECT_NEAR(animator->NormalizedTime(), 7.0f / 15.0f, 1e-5f);
            // Still set: it takes the flinch again once Idle is reached.
            f.run.Step(9);
            // Eight frames bring the flinch from 7/15 to its end, and the ninth goes to Idle.
            EXPECT_TRUE(animator->IsInState("Idle"));
            f.run.Step();
            EXPECT_TRUE(animator->IsInState("Hit"));
            // 14 frames finish the flinch, one goes to Idle, and one more passes there, which
            // would re-enter Hit if the trigger were still set.
            f.run.Step(16);
            EXPECT_TRUE(animator->IsInState("Idle"));
        }
    }
}

TEST(AnimatorTime, NormalizedTimeIsOneAfterOneLengthAndKeepsGrowing) {
    struct Case {
        bool loop;
        int frames;
        float expected;
    };
    // The clip lasts 1 s, so the expected value is frames / 60. Looping makes no difference: the
    // value neither wraps nor stops at 1, and 150 frames give 2.5 in both modes.
    const Case cases[] = {{false, 60, 1.0f}, {true, 60, 1.0f},   {false, 30, 0.5f},
                          {true, 90, 1.5f},  {false, 150, 2.5f}, {true, 150, 2.5f}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loop ? "looping, " : "once, ") + std::to_string(c.frames) + " frames");
        AnimationFixture f;
        Animator* animator = f.Animate(AnimationFixture::Load("Clip" + std::to_string(n++), std::string(R"({
          "clips": [ { "name": "Spin", "length": 1, "loop": )") + (c.loop ? "true" : "false") + R"( } ],
          "layers": [ { "states": [ { "name": "Spin", "clip": "Spin" } ] } ] })"));
        EXPECT_EQ(animator->NormalizedTime(), 0.0f);
        f.run.Step(c.frames);
        EXPECT_NEAR(animator->NormalizedTime(), c.expected, 1e-5f);
        // The tolerance above would accept 0.99999, but a caller testing for >= 1 would then miss
        // the end, so rounding over 60 steps must not leave the value short.
        if (c.frames == 60) {
            EXPECT_GE(animator->NormalizedTime(), 1.0f) << "done playing";
        }
    }
}

TEST(AnimatorTime, StateSpeedScalesTimeAndAStateWithoutAClipHasFinished) {
    AnimationFixture f;
    Animator* animator = f.Animate(AnimationFixture::Load("Speeds", R"({
      "parameters": [ { "name": "next", "type": "trigger" } ],
      "clips": [ { "name": "Spin", "length": 1 } ],
      "layers": [ { "states": [
        { "name": "Fast", "clip": "Spin", "speed": 2, "transitions": [ { "to": "Empty", "conditions": [ { "parameter": "next" } ] } ] },
        { "name": "Empty" } ] } ] })"));
    // 15 frames are 0.25 s, doubled by the state's speed to 0.5 s of a 1 s clip.
    f.run.Step(15);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-5f);
    animator->FireTrigger("next");
    f.run.Step();
    // With no clip to measure against, the state reports exactly 1 from its first frame, so
    // waiting for it to finish ends at once.
    EXPECT_EQ(animator->NormalizedTime(), 1.0f);
}

TEST(AnimatorParameters, HoldDefaultsAndValuesAndUnknownNamesAreOneErrorEach) {
    AnimationFixture f;
    Animator* animator = f.Animate(AnimationFixture::Load("Stove", R"({
      "parameters": [ { "name": "lit", "type": "bool", "default": true }, { "name": "heat", "type": "float", "default": 0.5 },
                      { "name": "pans", "type": "int", "default": 2 }, { "name": "boil", "type": "trigger" } ],
      "layers": [ { "states": [ { "name": "Idle" } ] } ] })"));
    EXPECT_TRUE(animator->GetBool("lit"));
    EXPECT_EQ(animator->GetFloat("heat"), 0.5f);
    EXPECT_EQ(animator->GetInteger("pans"), 2);
    animator->SetFlag("lit", false);
    animator->SetNumber("heat", 0.75f);
    animator->SetInt("pans", -1);
    EXPECT_FALSE(animator->GetBool("lit"));
    EXPECT_EQ(animator->GetFloat("heat"), 0.75f);
    EXPECT_EQ(animator->GetInteger("pans"), -1);
    EXPECT_TRUE(animator->HasParameter("boil"));
    // Parameter names are case-sensitive.
    EXPECT_FALSE(animator->HasParameter("Boil"));

    struct Case {
        std::function<void()> call;
        std::string error;
    };
    // Setters and getters alike check that the name exists and that its declared type fits the
    // call. A refused getter still returns a value, here false.
    const std::vector<Case> cases = {
        {[&] { animator->FireTrigger("simmer"); }, "Animator on 'Door': FireTrigger: there is no parameter 'simmer'"},
        {[&] { animator->SetFlag("heat", true); },
         "Animator on 'Door': SetFlag: the parameter 'heat' is of type float, not bool"},
        {[&] { animator->SetInt("Pans", 1); }, "Animator on 'Door': SetInt: there is no parameter 'Pans'"},
        {[&] { animator->SetNumber("pans", 1); },
         "Animator on 'Door': SetNumber: the parameter 'pans' is of type int, not float"},
        {[&] { animator->ResetTrigger("lit"); },
         "Animator on 'Door': ResetTrigger: the parameter 'lit' is of type bool, not trigger"},
        {[&] { EXPECT_FALSE(animator->GetBool("boil")); },
         "Animator on 'Door': GetBool: the parameter 'boil' is of type trigger, not bool"},
    };
    for (const auto& c : cases) {
        // Announced first, because the call itself logs the error.
        f.run.ExpectError(c.error);
        c.call();
        EXPECT_EQ(f.run.CountLogged(c.error), 1u);
    }
    EXPECT_EQ(animator->GetFloat("heat"), 0.75f) << "a refused call changes nothing";
}

TEST(AnimatorParameters, SetBeforeTheObjectIsFirstActiveAreKept) {
    AnimationFixture f;
    AnimationController* controller = AnimationFixture::Load("Locked", R"({
      "parameters": [ { "name": "locked", "type": "bool", "default": true } ],
      "layers": [ { "states": [ { "name": "Idle" } ] } ] })");
    SceneObject* panel = f.scene->CreateObject("Panel");
    // Made inactive before the animator is added, so the parameters are used before the component
    // has been live.
    panel->SetActive(false);
    auto* animator = panel->AddComponent<Animator>();
    animator->controller = controller;  // as a loaded scene sets it
    // Reading needs neither activation nor a frame: the default and the entry state are already
    // there.
    EXPECT_TRUE(animator->GetBool("locked"));
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetFlag("locked", false);
    // If activation set the parameters up afresh, locked would be back at its default of true.
    panel->SetActive(true);
    f.run.Step();
    EXPECT_FALSE(animator->GetBool("locked"));
}

// Moves the object from (0, 0) to (10, 0) in one second. It shares the open trigger with
// kOvenDoor, while speed exists here alone.
constexpr const char* kKitchenDoor = R"({
  "parameters": [ { "name": "open", "type": "trigger" }, { "name": "speed", "type": "float", "default": 2 } ],
  "clips": [ { "name": "Shut", "length": 1, "loop": true, "curves": [
      { "property": "Transform.position", "keys": [ { "time": 0, "value": [0, 0] }, { "time": 1, "value": [10, 0] } ] } ] } ],
  "layers": [ { "states": [ { "name": "Shut", "clip": "Shut", "transitions": [
      { "to": "Open", "conditions": [ { "parameter": "open" } ] } ] }, { "name": "Open" } ] } ]
})";

// Starts at (5, 5) and reaches (5, 25) after two seconds, with a y that the kitchen clip does not
// touch. Its entry state also leaves on open, and it has a second layer, so leftovers of the
// previous controller would show.
constexpr const char* kOvenDoor = R"({
  "parameters": [ { "name": "open", "type": "trigger" }, { "name": "lit", "type": "bool", "default": true } ],
  "clips": [ { "name": "Dark", "length": 2, "curves": [
      { "property": "Transform.position", "keys": [ { "time": 0, "value": [5, 5] }, { "time": 2, "value": [5, 25] } ] } ] } ],
  "layers": [ { "states": [ { "name": "Dark", "clip": "Dark", "transitions": [
      { "to": "Lit", "conditions": [ { "parameter": "open" } ] } ] }, { "name": "Lit" } ] },
    { "name": "Glow", "weight": 1, "states": [ { "name": "Glow" } ] } ]
})";

TEST(AnimatorController, ReplacingItStartsOverInTheNewEntryStatesKeepingNothing) {
    AnimationFixture f;
    Animator* animator = f.Animate(AnimationFixture::Load("Kitchen", kKitchenDoor));
    // Half of the one-second clip, so x is 10 * 0.5 = 5.
    f.run.Step(30);
    EXPECT_TRUE(Near(animator->Owner().transform.LocalPosition(), {5, 0}));
    animator->SetNumber("speed", 7);
    // Left pending on purpose: both controllers have a parameter of this name, so a value carried
    // over by name would send Dark to Lit.
    animator->FireTrigger("open");

    animator->SetController(AnimationFixture::Load("Oven", kOvenDoor));
    EXPECT_EQ(animator->CurrentStateName(0), "Dark");
    EXPECT_EQ(animator->CurrentStateName(1), "Glow");
    EXPECT_EQ(animator->NormalizedTime(), 0.0f);
    // No frame has run since SetController, so that call itself must apply the pose.
    EXPECT_EQ(animator->Owner().transform.LocalPosition(), Vec2(5, 5)) << "the new entry pose at once";
    EXPECT_FALSE(animator->HasParameter("speed"));
    EXPECT_TRUE(animator->GetBool("lit"));

    f.run.Step(60);
    EXPECT_TRUE(animator->IsInState("Dark")) << "the old controller's trigger went with it";
    // 60 frames are 1 s of a 2 s clip, half way, so y is 5 + 20 * 0.5 = 15.
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-5f);
    EXPECT_TRUE(Near(animator->Owner().transform.LocalPosition(), {5, 15}));
}

TEST(AnimatorLayers, HigherLayersPoseLastAndAWeightOfZeroPosesNothing) {
    AnimationFixture f;
    Animator* animator = f.Animate(AnimationFixture::Load("Layers", R"({
      "clips": [
        { "name": "Left", "curves": [ { "property": "Transform.position", "keys": [ { "time": 0, "value": [1, 0] } ] } ] },
        { "name": "Right", "curves": [ { "property": "Transform.position", "keys": [ { "time": 0, "value": [2, 0] } ] } ] },
        { "name": "Grow", "length": 0.5, "loop": true,
          "curves": [ { "property": "Transform.scale", "keys": [ { "time": 0, "value": [3, 3] } ] } ],
          "events": [ { "time": 0.25, "method": "Ding" } ] } ],
      "layers": [
        { "name": "Base", "states": [ { "name": "L", "clip": "Left" } ] },
        { "name": "Top", "weight": 1, "states": [ { "name": "R", "clip": "Right" } ] },
        { "name": "Extra", "states": [ { "name": "G", "clip": "Grow" } ] } ] })"));
    const Transform& transform = animator->Owner().transform;
    EXPECT_EQ(animator->LayerCount(), 3);
    EXPECT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_EQ(animator->GetLayerWeight(2), 0.0f) << "layers above the first start at 0 unless given a weight";
    // Base and Top both drive the position. Top is applied after Base, so Right's 2 replaces
    // Left's 1, while Extra at weight 0 leaves the scale at 1.
    EXPECT_EQ(transform.LocalPosition(), Vec2(2, 0));
    EXPECT_EQ(transform.LocalScale(), Vec2(1, 1));

    // Grow lasts 0.5 s, so 60 frames make two passes and cross its event twice without a call.
    f.run.Step(60);
    EXPECT_EQ(transform.LocalScale(), Vec2(1, 1));
    EXPECT_TRUE(f.probe->calls.empty()) << "a layer of weight 0 calls no events";
    EXPECT_NEAR(animator->NormalizedTime(2), 2.0f, 1e-5f) << "but its states still play";

    animator->SetLayerWeight(1, 0);
    animator->SetLayerWeight(2, 0.5f);
    // Extra goes from 1.0 s to 1.5 s and crosses its event once, at 1.25 s. The two crossings at
    // weight 0 are not made up for.
    f.run.Step(30);
    // With Top at weight 0, Base's position shows through again.
    EXPECT_EQ(transform.LocalPosition(), Vec2(1, 0));
    EXPECT_EQ(transform.LocalScale(), Vec2(3, 3)) << "any weight above 0 poses in full";
    EXPECT_EQ(f.probe->calls, std::vector<std::string>{"Ding"});

    // Layers are numbered from 0, so with three of them 3 is the first index out of range.
    f.run.ExpectError("Animator on 'Door': SetLayerWeight: there is no layer 3");
    animator->SetLayerWeight(3, 1);
}

TEST(AnimatorLayers, ADisabledAnimatorHoldsItsPose) {
    AnimationFixture f;
    Animator* animator = f.Animate(AnimationFixture::Load("Slide", R"({
      "clips": [ { "name": "Slide", "length": 1, "curves": [
          { "property": "Marker.offset", "keys": [ { "time": 0, "value": [0, 0] }, { "time": 1, "value": [60, 0] } ] } ],
        "events": [ { "time": 0.5, "method": "Ding" } ] } ],
      "layers": [ { "states": [ { "name": "Slide", "clip": "Slide" } ] } ] })"));
    auto* rect = animator->GetComponent<Marker>();
    // The curve covers 60 units in 60 frames, so x equals the number of frames played.
    f.run.Step(15);
    EXPECT_TRUE(Near(rect->offset, {15, 0}));

    animator->SetEnabled(false);
    rect->offset.y = 7;  // someone else moves it meanwhile
    // Were the animator running, these frames would pass the event at 0.5 s and overwrite y.
    // Disabled, it stays at 0.25 s and the 7 written from outside stands.
    f.run.Step(30);
    EXPECT_TRUE(Near(rect->offset, {15, 7}));
    EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-5f);
    EXPECT_TRUE(f.probe->calls.empty());

    animator->SetEnabled(true);
    f.run.Step();
    // Time resumes from frame 15 instead of catching up on the 30 missed, which gives x = 16. The
    // curve sets the whole vector, so y goes back to 0.
    EXPECT_TRUE(Near(rect->offset, {16, 0}));
}

}  // namespace
}  // namespace simmer::animation_test
