/*
 * Checks that an animation controller written as a copy of another one plays with its own
 * overridden values, and that each fault in such files gives one exact error line. Both tests
 * write JSON text through a content fixture and index it before anything is loaded. The first then
 * loads a scene and looks at the poses its objects hold, while the second loads a single
 * controller and compares the collected error lines with a table.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/engine/animation/AnimationFixture.h"
#include "tests/engine/data/ContentFixture.h"

namespace simmer::animation_test {
namespace {

// The controller the copies copy: one clip that poses a child's alpha and the object's turn.
const char* const kLamp = R"({
  "clips": [ { "name": "Shown", "curves": [
    { "path": "Panel", "property": "Fade.alpha", "keys": [ { "time": 0, "value": 1 } ] },
    { "property": "Transform.rotation", "keys": [ { "time": 0, "value": 10 } ] } ] } ],
  "layers": [ { "states": [ { "name": "Shown", "clip": "Shown" } ] } ] })";

// The three objects are alike except for the controller they name, so a difference in pose can
// only come from the controller. Each has a Panel child of its own because the alpha curve reaches
// its target through the path "Panel".
const char* const kHall = R"({ "objects": [
  { "name": "Lamp", "components": [ { "class": "Animator", "controller": "Lamp" } ],
    "children": [ { "name": "Panel", "components": [ { "class": "Fade" } ] } ] },
  { "name": "Dim", "components": [ { "class": "Animator", "controller": "Dim" } ],
    "children": [ { "name": "Panel", "components": [ { "class": "Fade" } ] } ] },
  { "name": "Dimmer", "components": [ { "class": "Animator", "controller": "Dimmer" } ],
    "children": [ { "name": "Panel", "components": [ { "class": "Fade" } ] } ] } ] })";

// A copy is its base with the overridden values, a controller of its own; a copy of a copy
// takes the overrides of both, its own last.
TEST(ControllerCopy, ACopyPlaysAsItsBaseWithItsOverrides) {
    content_test::ContentFixture content(RegisterAnimationLayerTypes);
    content.Write("controllers/Lamp.controller.json", kLamp);
    // An override is addressed by clip name and then by curve, written as path, slash and
    // property, or as the property alone when the curve has no path. A bare number replaces the
    // value in the existing keys; a list replaces the keys themselves, so the rotation curve grows
    // from one key to two.
    content.Write("controllers/Dim.controller.json", R"({
      // a value for every key of the curve, and keys of its own for another
      "copyOf": "Lamp",
      "overrides": { "Shown": { "Panel/Fade.alpha": 0.5,
                                "Transform.rotation": [ { "time": 0, "value": 20 }, { "time": 1, "value": 40 } ] } } })");
    // Only alpha is overridden here: 0.25 wins over Dim's 0.5, while the rotation of 20 has to
    // come through from Dim and not from Lamp, which has 10.
    content.Write("controllers/Dimmer.controller.json",
                  R"({ "copyOf": "Dim", "overrides": { "Shown": { "Panel/Fade.alpha": 0.25 } } })");
    content.Write("scenes/Hall.scene.json", kHall);
    // The index is taken after the last write and before the scene load, which looks the
    // controllers up by name.
    content.Index();
    Scene& hall = content.run.engine().LoadSceneNow("Hall");

    struct Expected {
        const char* object;
        float alpha;
        float rotation;
    };
    // No frame is stepped after the load, so the pose at time 0 must already be in place: Dim
    // shows 20, its first key, and nothing of the 40 at time 1. The expected values have exact
    // binary forms, which is why plain equality is enough.
    for (const Expected& e : {Expected{"Lamp", 1, 10}, Expected{"Dim", 0.5f, 20}, Expected{"Dimmer", 0.25f, 20}}) {
        SCOPED_TRACE(e.object);
        SceneObject* object = hall.Find(e.object);
        EXPECT_EQ(object->Find("Panel")->GetComponent<Fade>()->alpha, e.alpha);
        EXPECT_EQ(object->transform.LocalRotation(), e.rotation);
        EXPECT_TRUE(object->GetComponent<Animator>()->IsInState("Shown"));
    }
    auto* dim = AssetDatabase::Get<AnimationController>("Dim");
    EXPECT_NE(dim, AssetDatabase::Get<AnimationController>("Lamp"));
    // Index 1 is the rotation curve, second in Lamp's list, so this also relies on a copy keeping
    // the curve order of its base.
    EXPECT_EQ(dim->FindClip("Shown")->curves[1].keys.size(), 2u);
    EXPECT_EQ(AssetDatabase::Get<AnimationController>("Dimmer")->FindClip("Shown")->curves[1].keys.size(), 2u);
    // The same files must pass the content check as well, including the comment inside Dim's JSON.
    EXPECT_EQ(ContentLoader::ValidateContent(), 0);
}

// A broken copy is an error line naming the file and the JSON pointer of what is wrong, in the
// copy where the copy is wrong and in the base where the base is; what is sound still loads.
TEST(ControllerCopy, EachBrokenThingIsOneErrorAtItsFileAndPointer) {
    struct Case {
        const char* what;
        std::string copy;  // controllers/Copy.controller.json
        // Files needed besides Lamp and Copy, as path and text.
        std::vector<std::pair<std::string, std::string>> others;
        // Full lines in the order they are reported, since the vectors are compared as a whole.
        std::vector<std::string> errors;
        // A copy with a faulty override or a stray field still loads; one whose base cannot be had
        // does not.
        bool loads;
    };
    const std::string at = "controllers/Copy.controller.json: ";
    // Pointers follow the JSON Pointer rule that a slash inside a key is written ~1, so the key
    // "Panel/Fade.alpha" appears as Panel~1Fade.alpha. In the ring, loading Copy asks for Other,
    // and Other asks for Copy, which is still being put together. Other therefore reports the ring
    // first, and Copy then reports that its base failed.
    const Case cases[] = {
        {"no such controller", R"({ "copyOf": "Nope" })", {}, {at + "/copyOf: there is no controller 'Nope'"}, false},
        {"an asset that is no controller",
         R"({ "copyOf": "Soup" })",
         {{"assets/Soup.asset.json", R"({ "class": "ProbeRecord" })"}},
         {at + "/copyOf: there is no controller 'Soup'"},
         false},
        {"not a name",
         R"({ "copyOf": 3 })",
         {},
         {at + "/copyOf: expected the name of a controller, found the number 3"},
         false},
        {"a copy of itself", R"({ "copyOf": "Copy" })", {}, {at + "/copyOf: the copies come back to 'Copy'"}, false},
        {"copies in a ring",
         R"({ "copyOf": "Other" })",
         {{"controllers/Other.controller.json", R"({ "copyOf": "Copy" })"}},
         {"controllers/Other.controller.json: /copyOf: the copies come back to 'Copy'",
          at + "/copyOf: the controller 'Other' cannot be put together"},
         false},
        {"a field a copy does not give",
         R"({ "copyOf": "Lamp", "layers": [] })",
         {},
         {at + "/layers: a controller copy gives only \"copyOf\" and \"overrides\""},
         true},
        {"no such clip",
         R"({ "copyOf": "Lamp", "overrides": { "Gone": { "Transform.rotation": 5 } } })",
         {},
         {at + "/overrides/Gone: the controller 'Lamp' has no clip 'Gone'"},
         true},
        {"no such curve (the path is part of its name)",
         R"({ "copyOf": "Lamp", "overrides": { "Shown": { "Fade.alpha": 0.5 } } })",
         {},
         {at + "/overrides/Shown/Fade.alpha: the clip 'Shown' has no curve 'Fade.alpha'"},
         true},
        {"a value of the wrong type",
         R"({ "copyOf": "Lamp", "overrides": { "Shown": { "Panel/Fade.alpha": "dim" } } })",
         {},
         {at + "/overrides/Shown/Panel~1Fade.alpha: expected a number, found the string \"dim\""},
         true},
        {"a key of the wrong type",
         R"({ "copyOf": "Lamp", "overrides": { "Shown": { "Transform.rotation": [ { "time": 0, "value": [1] } ] } } })",
         {},
         {at + "/overrides/Shown/Transform.rotation/0/value: expected a number, found an array"},
         true},
        {"a base whose clips are not what they should be",
         R"({ "copyOf": "Odd", "overrides": { "Shown": { "Transform.rotation": 5 } } })",
         {{"controllers/Odd.controller.json",
           R"({ "clips": [ { "name": 3 }, 7 ], "layers": [ { "states": [ { "name": "Still" } ] } ] })"}},
         {at + "/overrides/Shown: the controller 'Odd' has no clip 'Shown'",
          "controllers/Odd.controller.json: /clips/0/name: expected a string, found the number 3",
          "controllers/Odd.controller.json: /clips/1: expected an object with the fields of AnimationClip, found the "
          "number 7"},
         true},
        {"a fault of the base, named in the base",
         R"({ "copyOf": "Cracked" })",
         {{"controllers/Cracked.controller.json",
           R"({ "clips": [ { "name": "Shown", "curves": [ { "property": "Transform.rotation", "keys": [ { "time": 0, "value": "x" } ] } ] } ],
                "layers": [ { "states": [ { "name": "Shown", "clip": "Shown" } ] } ] })"}},
         {"controllers/Cracked.controller.json: /clips/0/curves/0/keys/0/value: expected a number, found the string "
          "\"x\""},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture for each case keeps files such as Other or Odd from being present in the
        // next one.
        content_test::ContentFixture content(RegisterAnimationLayerTypes);
        content.Write("controllers/Lamp.controller.json", kLamp);
        content.Write("controllers/Copy.controller.json", c.copy);
        for (const auto& [file, text] : c.others) content.Write(file, text);
        content.Index();
        // The pattern admits whatever error comes, because the exact lines are compared at the end
        // of the loop.
        content.run.ExpectError("*");

        ReadContext context("test");
        const bool loaded = AssetDatabase::Load("Copy", TypeOf<AnimationController>(), context, "") != nullptr;
        EXPECT_EQ(loaded, c.loads);
        std::vector<std::string> errors;
        for (const std::string& line : content.run.ErrorLines()) {
            // A find from the back limited to position 0 is a prefix test. It keeps the lines
            // about controller files and leaves out those that begin with another folder.
            if (line.rfind("controllers/", 0) == 0) errors.push_back(line);
        }
        EXPECT_EQ(errors, c.errors);
    }
}

}  // namespace
}  // namespace simmer::animation_test
