/*
 * Checks that a faulty animation controller costs only its faulty parts, and that controllers can
 * be shared as content assets. The first two tests feed JSON text straight to the fixture's
 * loader, compare the logged errors with exact expected lines, then play what is left. The last
 * test writes content files, indexes them, loads a scene that names a controller, and validates
 * the folder. Expected errors are announced to the run before the step that logs them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/engine/animation/AnimationFixture.h"
#include "tests/engine/data/ContentFixture.h"

namespace simmer::animation_test {
namespace {

// One fault per case, placed in a controller whose other parts must still work:
// "open" takes Closed to Open, whose clip moves the object to (3, 4).
struct BrokenCase {
    // Cases name only the part they break; the other members keep the sound defaults below.
    // Designated initializers must follow the order of declaration.
    const char* what;
    // Needs lit to be true, and no case sets it, so this transition stays shut when the trigger
    // fires.
    std::string transition = R"({ "to": "Ajar", "conditions": [ { "parameter": "lit", "equals": true } ] })";
    std::string curve = R"({ "property": "Transform.rotation", "keys": [ { "time": 0, "value": 30 } ] })";
    std::string ajar = R"({ "name": "Ajar" })";
    std::string error;
};

// Puts the three pieces at fixed places that the expected error paths rely on: the curve is
// curves/0 ahead of the position curve, the transition is transitions/0 ahead of the one to Open,
// and Ajar is states/2. Each piece must be one complete JSON value, because the commas around it
// are already in the text.
std::string BrokenController(const BrokenCase& c) {
    return R"({
      "parameters": [ { "name": "open", "type": "trigger" }, { "name": "lit", "type": "bool" },
                      { "name": "heat", "type": "float" } ],
      "clips": [ { "name": "Shown", "length": 1, "curves": [ )" +
           c.curve + R"(, { "property": "Transform.position", "keys": [ { "time": 0, "value": [3, 4] } ] } ] } ],
      "layers": [ { "name": "Base", "states": [
        { "name": "Closed", "transitions": [ )" +
           c.transition + R"(, { "to": "Open", "conditions": [ { "parameter": "open" } ] } ] },
        { "name": "Open", "clip": "Shown" }, )" +
           c.ajar + R"( ] } ]
    })";
}

// Where the broken transition waits for "open" too, it stands ahead of the good one. Reaching Open
// then shows that the whole transition was dropped, not just its bad field.
TEST(AnimationControllerLoading, EachBrokenThingIsOneErrorLineAndTheRestLoads) {
    const std::string transition = "Broken.controller.json: /layers/0/states/0/transitions/0";
    const std::string condition = transition + "/conditions/0";
    const std::string curve = "Broken.controller.json: /clips/0/curves/0";
    std::vector<BrokenCase> cases = {
        {.what = "unknown parameter in a condition",
         .transition = R"({ "to": "Ajar", "conditions": [ { "parameter": "opne" } ] })",
         .error = condition + "/parameter: there is no parameter 'opne'"},
        {.what = "unknown state in a transition",
         .transition = R"({ "to": "Ajr", "conditions": [ { "parameter": "open" } ] })",
         .error = transition + "/to: there is no state 'Ajr' in the layer 'Base'"},
        {.what = "unknown property",
         .curve = R"({ "property": "size", "keys": [ { "time": 0, "value": [1, 1] } ] })",
         .error = curve + "/property: expected \"Component.field\", found the string \"size\""},
        {.what = "bool compared by size",
         .transition = R"({ "to": "Ajar", "conditions": [ { "parameter": "lit", "greater": 0 } ] })",
         .error = condition + "/greater: a bool parameter is compared with \"equals\" only"},
        {.what = "float compared for equality",
         .transition = R"({ "to": "Ajar", "conditions": [ { "parameter": "heat", "equals": 0 } ] })",
         .error = condition + "/equals: a float parameter is compared with \"greater\" or \"less\""},
        {.what = "trigger given a comparison",
         .transition = R"({ "to": "Ajar", "conditions": [ { "parameter": "open", "equals": true } ] })",
         .error = condition + "/equals: a trigger is only tested for being set; give no comparison"},
        {.what = "comparison of the wrong kind",
         .transition = R"({ "to": "Ajar", "conditions": [ { "parameter": "lit", "equals": 1 } ] })",
         .error = condition + "/equals: expected true or false, found the number 1"},
        {.what = "transition that could never wait",
         .transition = R"({ "to": "Ajar" })",
         .error = transition + ": a transition needs conditions or a time"},
        {.what = "unknown transition field",
         .transition = R"({ "to": "Ajar", "conditions": [ { "parameter": "lit", "equals": true } ], "blend": 0.2 })",
         .error = transition + "/blend: Transition has no field 'blend'"},
        {.what = "toSelf outside the any-state transitions",
         .transition = R"({ "to": "Ajar", "conditions": [ { "parameter": "open" } ], "toSelf": true })",
         .error = transition + "/toSelf: Transition has no field 'toSelf'"},
        {.what = "transition to nowhere",
         .transition = R"({ "conditions": [ { "parameter": "open" } ] })",
         .error = transition + "/to: Transition needs the field 'to'"},
        {.what = "key value of the wrong kind",
         .curve = R"({ "property": "Transform.rotation", "keys": [ { "time": 0, "value": [1, 2] } ] })",
         .error = curve + "/keys/0/value: expected a number, found an array"},
        {.what = "unknown clip in a state",
         .ajar = R"({ "name": "Ajar", "clip": "Wide" })",
         .error = "Broken.controller.json: /layers/0/states/2/clip: there is no clip 'Wide'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnimationFixture f;
        f.run.ExpectError(c.error);
        // Counted before the load, so the comparison below covers every line that loading and
        // starting the animator wrote: one extra line of any kind fails the case.
        const std::size_t before = f.run.LineCount();
        Animator* animator = f.Animate(AnimationFixture::Load("Broken", BrokenController(c)));
        EXPECT_EQ(f.run.LinesSince(before), std::vector<std::string>{c.error});
        // An ASSERT leaves the whole test, so a failure here also skips the cases after it.
        ASSERT_EQ(animator->LayerCount(), 1);
        animator->FireTrigger("open");
        f.run.Step();
        // A transition that lost its condition would have gone to Ajar instead.
        EXPECT_TRUE(animator->IsInState("Open"));
        // The clip has a single position key at 0 s, so one step is enough to show its value.
        EXPECT_TRUE(Near(animator->Owner().transform.LocalPosition(), {3, 4}));
    }
}

// Each fault has its own fallback: the unknown entry gives way to the first state, the second A is
// refused by name, the layer without states has no current state, and the parameter of unknown
// type is left out.
TEST(AnimationControllerLoading, BrokenLayersFallBackToWhatStillMakesSense) {
    AnimationFixture f;
    const std::vector<std::string> errors = {
        "Layers.controller.json: /layers/0/entry: expected the name of a state of the layer 'Base', found the string "
        "\"Nope\"",
        "Layers.controller.json: /layers/0/states/1/name: another state of the layer 'Base' is already named 'A'",
        "Layers.controller.json: /layers/1/states: expected at least one state",
        "Layers.controller.json: /parameters/0/type: expected one of trigger, bool, int, float, found the string "
        "\"number\"",
    };
    for (const auto& e : errors) f.run.ExpectError(e);
    Animator* animator = f.Animate(AnimationFixture::Load("Layers", R"({
      "parameters": [ { "name": "heat", "type": "number" } ],
      "layers": [ { "name": "Base", "entry": "Nope", "states": [ { "name": "A" }, { "name": "A" }, { "name": "B" } ] },
                  { "name": "Empty", "weight": 1, "states": [] } ] })"));
    for (const auto& e : errors) EXPECT_EQ(f.run.CountLogged(e), 1u) << e;
    EXPECT_EQ(animator->CurrentStateName(0), "A") << "the first state stands in for a missing entry";
    EXPECT_EQ(animator->CurrentStateName(1), "");
    EXPECT_FALSE(animator->HasParameter("heat"));
    // Runs the animator too, since loading alone would not exercise the layer without states.
    f.run.Step(3);
}

TEST(AnimationControllerLoading, ControllersInTheContentFolderAreSharedAssetsThatScenesName) {
    content_test::ContentFixture content(RegisterAnimationLayerTypes);
    content.Write("controllers/Door.controller.json", R"({
      // comments are allowed, as in every content file
      "clips": [ { "name": "Shut", "curves": [ { "path": "Panel", "property": "Fade.alpha", "keys": [ { "time": 0, "value": 0.25 } ] } ] } ],
      "layers": [ { "states": [ { "name": "Shut", "clip": "Shut" } ] } ] })");
    content.Write("controllers/Bad.controller.json", R"({ "layers": [], "states": [] })");
    // Wrong names Hall, which exists here as a scene but not as a controller.
    content.Write("scenes/Hall.scene.json", R"({ "objects": [
      { "name": "Door", "components": [ { "class": "Animator", "controller": "Door" } ],
        "children": [ { "name": "Panel", "components": [ { "class": "Fade" } ] } ] },
      { "name": "Wrong", "components": [ { "class": "Animator", "controller": "Hall" } ] } ] })");
    // After the last write and before the load, which finds Hall and Door by name.
    content.Index();
    content.run.ExpectError(
        "scenes/Hall.scene.json: /objects/1/components/0/controller: there is no AnimationController asset named "
        "'Hall'");
    Scene& hall = content.run.engine().LoadSceneNow("Hall");

    auto* animator = hall.Find("Door")->GetComponent<Animator>();
    ASSERT_NE(animator->controller, nullptr);
    // The same pointer as the database gives: the scene holds the shared asset, not a copy.
    EXPECT_EQ(animator->controller, AssetDatabase::Get<AnimationController>("Door"));
    EXPECT_TRUE(animator->IsInState("Shut"));
    // No step has run. 0.25 is exact in binary, so plain equality holds.
    EXPECT_EQ(hall.Find("Door/Panel")->GetComponent<Fade>()->alpha, 0.25f) << "posed on creation";

    // Nothing in Hall names Bad, so its faults come up only when the whole folder is validated.
    content.run.ExpectError("controllers/Bad.controller.json: /states: AnimationController has no field 'states'");
    content.run.ExpectError("controllers/Bad.controller.json: /layers: expected at least one layer");
    // Three fits the two faults of Bad plus the wrong reference in Hall.
    EXPECT_EQ(ContentLoader::ValidateContent(), 3);
}

}  // namespace
}  // namespace simmer::animation_test
