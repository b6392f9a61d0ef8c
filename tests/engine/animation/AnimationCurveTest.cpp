/*
 * Plays small controllers written as JSON and checks what their curves do to the objects they
 * name: numbers, vectors and colours blend between keys, while assets, flags and whole numbers
 * keep the last key reached. The usual course is to build a fixture, load the controller, attach
 * it to an animator, step some frames and read the fields. The expected values rest on 60 steps to
 * a second, so 30 steps reach the middle of a one-second clip. Faulty curves are checked for one
 * error each and for leaving their neighbours working.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/animation/AnimationFixture.h"

namespace simmer::animation_test {
namespace {

// One row of the interpolation table. Both end values are raw JSON spliced into the controller
// text, so a colour string has to bring its own quotes.
struct PropertyCase {
    const char* property;
    const char* from;  // the value at 0 s; `to` at 1 s
    const char* to;
    std::function<bool(SceneObject&)> atHalf;
};

// Drives one property from `from` to `to` over a second and looks at it halfway. Position from
// (10, 0) to (20, 40), for instance, must read (15, 20).
TEST(AnimationCurves, EachPropertyIsInterpolatedOnItsTarget) {
    auto near = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    const std::vector<PropertyCase> cases = {
        {"Marker.offset", "[0, 0]", "[100, -50]",
         [](SceneObject& o) {
             return Near(o.GetComponent<Marker>()->offset, {50, -25});
         }},
        {"Transform.position", "[10, 0]", "[20, 40]",
         [](SceneObject& o) {
             return Near(o.transform.LocalPosition(), {15, 20});
         }},
        {"Transform.rotation", "0", "90", [near](SceneObject& o) { return near(o.transform.LocalRotation(), 45); }},
        {"Transform.scale", "[1, 1]", "[2, 3]",
         [](SceneObject& o) {
             return Near(o.transform.LocalScale(), {1.5f, 2});
         }},
        {"Picture.color", "[1, 0, 0, 1]", "\"#0000ff00\"",
         [near](SceneObject& o) {
             // Opaque red to blue with zero alpha: each channel blends by itself, so red falls to
             // 0.5, blue rises to 0.5, green stays 0 and alpha is 0.5.
             Color c = o.GetComponent<Picture>()->color;
             return near(c.r, 0.5f) && near(c.g, 0) && near(c.b, 0.5f) && near(c.a, 0.5f);
         }},
        {"Picture.color.a", "1", "0", [near](SceneObject& o) { return near(o.GetComponent<Picture>()->color.a, 0.5f); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        AnimationFixture f;
        // The key at 1 s is written ahead of the one at 0 s, so the case also needs keys to be put
        // in time order.
        Animator* animator = f.Animate(AnimationFixture::Load("Curve" + std::to_string(n++), std::string(R"({
          "clips": [ { "name": "Move", "length": 1, "curves": [ { "property": ")") + c.property + R"(", "keys": [
              { "time": 1, "value": )" + c.to + R"( }, { "time": 0, "value": )" + c.from + R"( } ] } ] } ],
          "layers": [ { "states": [ { "name": "Move", "clip": "Move" } ] } ] })"));
        f.run.Step(30);
        EXPECT_TRUE(c.atHalf(animator->Owner()));
    }
}

// A loop has to wrap the time, not hold the last key as a clip without `loop` does.
TEST(AnimationCurves, ALoopingClipStartsItsCurvesOverEachPass) {
    AnimationFixture f;
    Animator* animator = f.Animate(AnimationFixture::Load("Bob", R"({
      "clips": [ { "name": "Bob", "length": 1, "loop": true, "curves": [
          { "property": "Transform.position", "keys": [ { "time": 0, "value": [0, 0] }, { "time": 1, "value": [10, 0] } ] } ] } ],
      "layers": [ { "states": [ { "name": "Bob", "clip": "Bob" } ] } ] })"));
    // 90 steps are 1.5 s, which is 0.5 s into the second pass: halfway from 0 to 10.
    f.run.Step(90);
    EXPECT_TRUE(Near(animator->Owner().transform.LocalPosition(), {5, 0}));
    f.run.Step(30);
    EXPECT_TRUE(Near(animator->Owner().transform.LocalPosition(), {0, 0}))
        << "the end of a pass is the next one's start";
}

// One clip with five curves spread over a small tree. A curve without a path, such as
// Marker.offset, means the animator's own object; the others give child paths from it.
TEST(AnimationCurves, PoseChildrenByPathEachCurveOnItsOwnClassAndStepAssetsAndActivity) {
    AnimationFixture f;
    // Made before the load, because the keys name these artworks and names are looked up while the
    // controller loads.
    Artwork* shut = Assets::Create<Artwork>("LidShut");
    Artwork* open = Assets::Create<Artwork>("LidOpen");
    AnimationController* controller = AnimationFixture::Load("Pot", R"({
      "clips": [ { "name": "Show", "length": 1, "curves": [
          { "property": "Marker.offset", "keys": [ { "time": 0, "value": [0, 0] }, { "time": 1, "value": [100, -50] } ] },
          { "path": "Panel", "property": "Fade.alpha", "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 1 } ] },
          { "path": "Panel/Label", "property": "Picture.color.a", "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 1 } ] },
          { "path": "Panel/Label", "property": "Picture.art",
            "keys": [ { "time": 0, "value": "LidShut" }, { "time": 0.5, "value": "LidOpen" } ] },
          { "path": "Steam", "property": "SceneObject.active", "keys": [ { "time": 0, "value": false }, { "time": 0.5, "value": true } ] } ] } ],
      "layers": [ { "states": [ { "name": "Show", "clip": "Show" } ] } ] })");

    // The tree and its components must be complete before SetController, which poses the targets
    // at once.
    SceneObject* root = f.scene->CreateObject("Pot");
    SceneObject* panel = f.scene->CreateObject("Panel", root);
    auto* group = panel->AddComponent<Fade>();
    auto* panelPicture = panel->AddComponent<Picture>();
    auto* label = f.scene->CreateObject("Label", panel)->AddComponent<Picture>();
    SceneObject* steam = f.scene->CreateObject("Steam", root);
    // Inactive from the start, yet the curve must still find it by path in order to switch it on
    // later.
    steam->SetActive(false);
    root->AddComponent<Marker>();
    Animator* animator = root->AddComponent<Animator>();
    animator->SetController(controller);

    // The pose at 0 s, at once.
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(panelPicture->color.a, 1.0f) << "the fade takes the curve, not the picture beside it";
    EXPECT_EQ(label->color.a, 0.0f);
    EXPECT_EQ(label->art, shut);
    EXPECT_FALSE(steam->ActiveSelf());

    // 15 steps are 0.25 s, a quarter of the way for the blended values and still short of the keys
    // at 0.5 s.
    f.run.Step(15);
    EXPECT_NEAR(group->alpha, 0.25f, 1e-4f);
    EXPECT_NEAR(label->color.a, 0.25f, 1e-4f);
    EXPECT_EQ(label->art, shut) << "assets step, they do not blend";
    EXPECT_FALSE(steam->ActiveSelf());

    // Time is now 0.5 s, and a stepping key counts from the frame that reaches it.
    f.run.Step(15);
    EXPECT_EQ(label->art, open);
    EXPECT_TRUE(steam->ActiveSelf());
    EXPECT_TRUE(Near(root->GetComponent<Marker>()->offset, {50, -25}));

    // 1.5 s in all, half a second past the end of a clip that does not loop.
    f.run.Step(60);
    EXPECT_TRUE(Near(root->GetComponent<Marker>()->offset, {100, -50})) << "held at the end";
    EXPECT_EQ(panelPicture->color.a, 1.0f);
    // Holds whether the time stops at 1 or runs on past it.
    EXPECT_FALSE(animator->NormalizedTime() < 1.0f);
}

// The curves are well formed; only the object tree lacks their targets. So these errors need the
// object as well as the controller, and a count of one after 30 steps shows they are not repeated
// each frame.
TEST(AnimationCurves, AMissingTargetIsOneErrorLineAndTheOtherCurvesStillPose) {
    AnimationFixture f;
    const std::string missingChild = "Lid.controller.json: /clips/0/curves/0/path: 'Door' has no child at 'Lid'";
    const std::string missingPicture =
        "Lid.controller.json: /clips/0/curves/1/property: 'Door/Bare' has no Picture for Picture.art";
    f.run.ExpectError(missingChild);
    f.run.ExpectError(missingPicture);
    // A null artwork is a valid key, so the second curve fails only for want of a Picture on Bare.
    AnimationController* controller = AnimationFixture::Load("Lid", R"({
      "clips": [ { "name": "Lift", "length": 1, "curves": [
          { "path": "Lid", "property": "Transform.rotation", "keys": [ { "time": 0, "value": 30 } ] },
          { "path": "Bare", "property": "Picture.art", "keys": [ { "time": 0, "value": null } ] },
          { "property": "Transform.position", "keys": [ { "time": 0, "value": [0, 0] }, { "time": 1, "value": [0, 60] } ] } ] } ],
      "layers": [ { "states": [ { "name": "Lift", "clip": "Lift" } ] } ] })");
    SceneObject* door = f.scene->CreateObject("Door");
    f.scene->CreateObject("Bare", door);
    door->AddComponent<Animator>()->SetController(controller);
    f.run.Step(30);
    EXPECT_EQ(f.run.CountLogged(missingChild), 1u);
    EXPECT_EQ(f.run.CountLogged(missingPicture), 1u);
    EXPECT_TRUE(Near(door->transform.LocalPosition(), {0, 30}));
}

}  // namespace
}  // namespace simmer::animation_test

namespace simmer::animation_test {
namespace {

// A component of this test's own, so that curves are seen to reach any described field.
class Gauge : public Component {
public:
    // Curves reach a field by the name given here, so all three are described, including `label`,
    // whose type curves cannot drive.
    static void Describe(TypeBuilder<Gauge>& type) {
        type.Field("notches", &Gauge::notches).Field("lit", &Gauge::lit).Field("label", &Gauge::label);
    }
    int notches = 0;
    bool lit = false;
    std::string label;
};

// A row either plays, with `atHalf` set and no error, or is refused, with `atHalf` null and
// `error` filled.
struct TargetCase {
    const char* property;
    const char* keys;  // the keys of a one-second clip
    // At 0.5 s; null for a curve that must not load.
    std::function<bool(SceneObject&)> atHalf;
    std::string error = {};  // after "Target.controller.json: /clips/0/curves/0"
};

TEST(AnimationCurves, TargetAnyDescribedFieldAndRefuseWhatIsNotOne) {
    auto near = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    const std::string keysAt = "/keys/0/value: ";
    // Blending rows meet halfway: Fade.alpha from 1 to 0.5 gives 0.75. Stepping rows hold the last
    // key: notches at 0.5 s is still 5 from the key at 0.4 s, not 7. Artwork is refused as a
    // component class because it is an asset, and the last row names the controller being loaded,
    // an asset that exists but has the wrong class.
    const std::vector<TargetCase> cases = {
        {"Picture.color", R"([ { "time": 0, "value": "#000000" }, { "time": 1, "value": [1, 1, 1, 0] } ])",
         [near](SceneObject& o) {
             // A six-digit colour is opaque, which is why alpha, going from 1 to 0, reads 0.5.
             const Color c = o.GetComponent<Picture>()->color;
             return near(c.r, 0.5f) && near(c.g, 0.5f) && near(c.b, 0.5f) && near(c.a, 0.5f);
         }},
        {"Shade.color.g", R"([ { "time": 0, "value": 0 }, { "time": 1, "value": 1 } ])",
         [near](SceneObject& o) {
             // No component is added as Shade here: the curve reaches the Picture through that
             // name, and moves green only.
             const Color c = o.GetComponent<Picture>()->color;
             return near(c.r, 1) && near(c.g, 0.5f) && near(c.b, 1) && near(c.a, 1);
         }},
        {"Fade.alpha", R"([ { "time": 0, "value": 1 }, { "time": 1, "value": 0.5 } ])",
         [near](SceneObject& o) { return near(o.GetComponent<Fade>()->alpha, 0.75f); }},
        {"Marker.offset.y", R"([ { "time": 0, "value": 0 }, { "time": 1, "value": 40 } ])",
         [](SceneObject& o) { return Near(o.GetComponent<Marker>()->offset, {0, 20}); }},
        {"Transform.scale", R"([ { "time": 0, "value": [1, 1] }, { "time": 1, "value": [3, 1] } ])",
         [](SceneObject& o) { return Near(o.transform.LocalScale(), {2, 1}); }},
        {"Gauge.notches", R"([ { "time": 0, "value": 1 }, { "time": 0.4, "value": 5 }, { "time": 0.6, "value": 9 } ])",
         [](SceneObject& o) { return o.GetComponent<Gauge>()->notches == 5; }},  // whole numbers step
        {"Gauge.lit", R"([ { "time": 0, "value": false }, { "time": 0.5, "value": true } ])",
         [](SceneObject& o) { return o.GetComponent<Gauge>()->lit; }},
        {"Picture.art", R"([ { "time": 0, "value": null }, { "time": 0.25, "value": "Dial" } ])",
         [](SceneObject& o) { return o.GetComponent<Picture>()->art == AssetDatabase::Get<Artwork>("Dial"); }},
        {"size", R"([ { "time": 0, "value": 1 } ])", nullptr,
         "/property: expected \"Component.field\", found the string \"size\""},
        {"Imag.color", R"([ { "time": 0, "value": 1 } ])", nullptr, "/property: unknown component class 'Imag'"},
        {"Artwork.path", R"([ { "time": 0, "value": 1 } ])", nullptr, "/property: unknown component class 'Artwork'"},
        {"Picture.colour", R"([ { "time": 0, "value": 1 } ])", nullptr, "/property: Picture has no field 'colour'"},
        {"Gauge.label", R"([ { "time": 0, "value": "full" } ])", nullptr,
         "/property: the field 'label' of Gauge cannot be animated: curves drive flags, whole numbers, numbers, "
         "vectors, colours and assets"},
        {"Picture.color.w", R"([ { "time": 0, "value": 1 } ])", nullptr,
         "/property: the field 'color' of Picture has no channel 'w' (vectors have x, y; colours r, g, b, a)"},
        {"Fade.alpha", R"([ { "time": 0, "value": [1, 2] } ])", nullptr,
         keysAt + "expected a number, found an array"},
        {"Gauge.notches", R"([ { "time": 0, "value": 1.5 } ])", nullptr,
         keysAt + "expected a whole number, found the number 1.5"},
        {"Transform.scale", R"([ { "time": 0, "value": 2 } ])", nullptr,
         keysAt + "expected an array [x, y], found the number 2"},
        {"Picture.art", R"([ { "time": 0, "value": "Target" } ])", nullptr,
         keysAt + "the asset 'Target' is an AnimationController, not an Artwork"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property + std::string(" ") + c.keys);
        AnimationFixture f;
        // Before the load, which looks up the class named in the property.
        TypeRegistry::Register<Gauge>();
        Assets::Create<Artwork>("Dial");
        const std::string error = "Target.controller.json: /clips/0/curves/0" + c.error;
        if (!c.atHalf) f.run.ExpectError(error);
        const std::size_t before = f.run.LineCount();
        // A second curve that always loads: a broken one costs only itself.
        AnimationController* controller = AnimationFixture::Load("Target", std::string(R"({
          "clips": [ { "name": "Move", "length": 1, "curves": [ { "property": ")") + c.property +
                                                                        R"(", "keys": )" + c.keys + R"( },
            { "property": "Transform.rotation", "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 8 } ] } ] } ],
          "layers": [ { "states": [ { "name": "Move", "clip": "Move" } ] } ] })");
        ASSERT_NE(controller, nullptr);
        if (c.atHalf) {
            EXPECT_TRUE(f.run.LinesSince(before).empty());
            EXPECT_EQ(controller->clips.at(0).curves.size(), 2u);
        } else {
            EXPECT_EQ(f.run.LinesSince(before), std::vector<std::string>{error});
            EXPECT_EQ(controller->clips.at(0).curves.size(), 1u) << "the broken curve is left out";
        }
        // The object carries a component for every row that plays, added before the controller is
        // set.
        SceneObject* dial = f.scene->CreateObject("Dial");
        dial->AddComponent<Marker>();
        dial->AddComponent<Picture>();
        dial->AddComponent<Fade>();
        dial->AddComponent<Gauge>();
        dial->AddComponent<Animator>()->SetController(controller);
        f.run.Step(30);
        if (c.atHalf) {
            EXPECT_TRUE(c.atHalf(*dial));
        }
        // The neighbour curve goes from 0 to 8 and reads 4 halfway in both kinds of row.
        EXPECT_NEAR(dial->transform.LocalRotation(), 4, 1e-3f);
        // Still measured from before the load, so a refused row shows just its load error.
        EXPECT_EQ(f.run.LinesSince(before).size(), c.atHalf ? 0u : 1u) << "nothing more when it plays";
    }
}

}  // namespace
}  // namespace simmer::animation_test
