#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/animation/AnimationFixture.h"

namespace simmer::animation_test {
namespace {

struct PropertyCase {
    const char* property;
    const char* from;  // the value at 0 s; `to` at 1 s
    const char* to;
    std::function<bool(SceneObject&)> atHalf;
};

TEST(AnimationCurves, EachPropertyIsInterpolatedOnItsTarget) {
    auto near = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    const std::vector<PropertyCase> cases = {
        {"UiRect.anchoredPosition", "[0, 0]", "[100, -50]",
         [](SceneObject& o) {
             return Near(o.GetComponent<UiRect>()->anchoredPosition, {50, -25});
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
        {"Image.color", "[1, 0, 0, 1]", "\"#0000ff00\"",
         [near](SceneObject& o) {
             Color c = o.GetComponent<Image>()->color;
             return near(c.r, 0.5f) && near(c.g, 0) && near(c.b, 0.5f) && near(c.a, 0.5f);
         }},
        {"Image.color.a", "1", "0", [near](SceneObject& o) { return near(o.GetComponent<Image>()->color.a, 0.5f); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        AnimationFixture f;
        Animator* animator = f.Animate(AnimationFixture::Load("Curve" + std::to_string(n++), std::string(R"({
          "clips": [ { "name": "Move", "length": 1, "curves": [ { "property": ")") + c.property + R"(", "keys": [
              { "time": 1, "value": )" + c.to + R"( }, { "time": 0, "value": )" + c.from + R"( } ] } ] } ],
          "layers": [ { "states": [ { "name": "Move", "clip": "Move" } ] } ] })"));
        f.run.Step(30);
        EXPECT_TRUE(c.atHalf(animator->Owner()));
    }
}

TEST(AnimationCurves, ALoopingClipStartsItsCurvesOverEachPass) {
    AnimationFixture f;
    Animator* animator = f.Animate(AnimationFixture::Load("Bob", R"({
      "clips": [ { "name": "Bob", "length": 1, "loop": true, "curves": [
          { "property": "Transform.position", "keys": [ { "time": 0, "value": [0, 0] }, { "time": 1, "value": [10, 0] } ] } ] } ],
      "layers": [ { "states": [ { "name": "Bob", "clip": "Bob" } ] } ] })"));
    f.run.Step(90);
    EXPECT_TRUE(Near(animator->Owner().transform.LocalPosition(), {5, 0}));
    f.run.Step(30);
    EXPECT_TRUE(Near(animator->Owner().transform.LocalPosition(), {0, 0}))
        << "the end of a pass is the next one's start";
}

TEST(AnimationCurves, PoseChildrenByPathFadeGroupsBeforeGraphicsAndStepSpritesAndActivity) {
    AnimationFixture f;
    Sprite* shut = Assets::Create<Sprite>("LidShut");
    Sprite* open = Assets::Create<Sprite>("LidOpen");
    AnimationController* controller = AnimationFixture::Load("Pot", R"({
      "clips": [ { "name": "Show", "length": 1, "curves": [
          { "property": "UiRect.anchoredPosition", "keys": [ { "time": 0, "value": [0, 0] }, { "time": 1, "value": [100, -50] } ] },
          { "path": "Panel", "property": "CanvasGroup.alpha", "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 1 } ] },
          { "path": "Panel/Label", "property": "Image.color.a", "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 1 } ] },
          { "path": "Panel/Label", "property": "Image.sprite",
            "keys": [ { "time": 0, "value": "LidShut" }, { "time": 0.5, "value": "LidOpen" } ] },
          { "path": "Steam", "property": "SceneObject.active", "keys": [ { "time": 0, "value": false }, { "time": 0.5, "value": true } ] } ] } ],
      "layers": [ { "states": [ { "name": "Show", "clip": "Show" } ] } ] })");

    SceneObject* root = f.scene->CreateObject("Pot");
    SceneObject* panel = f.scene->CreateObject("Panel", root);
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* panelImage = panel->AddComponent<Image>();
    auto* label = f.scene->CreateObject("Label", panel)->AddComponent<Image>();
    SceneObject* steam = f.scene->CreateObject("Steam", root);
    steam->SetActive(false);
    root->AddComponent<UiRect>();
    Animator* animator = root->AddComponent<Animator>();
    animator->SetController(controller);

    // The pose at 0 s, at once.
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(panelImage->color.a, 1.0f) << "a canvas group takes the fade, not the graphic beside it";
    EXPECT_EQ(label->color.a, 0.0f);
    EXPECT_EQ(label->sprite, shut);
    EXPECT_FALSE(steam->ActiveSelf());

    f.run.Step(15);
    EXPECT_NEAR(group->alpha, 0.25f, 1e-4f);
    EXPECT_NEAR(label->color.a, 0.25f, 1e-4f);
    EXPECT_EQ(label->sprite, shut) << "sprites step, they do not blend";
    EXPECT_FALSE(steam->ActiveSelf());

    f.run.Step(15);
    EXPECT_EQ(label->sprite, open);
    EXPECT_TRUE(steam->ActiveSelf());
    EXPECT_TRUE(Near(root->GetComponent<UiRect>()->anchoredPosition, {50, -25}));

    f.run.Step(60);
    EXPECT_TRUE(Near(root->GetComponent<UiRect>()->anchoredPosition, {100, -50})) << "held at the end";
    EXPECT_EQ(panelImage->color.a, 1.0f);
    EXPECT_FALSE(animator->NormalizedTime() < 1.0f);
}

TEST(AnimationCurves, AMissingTargetIsOneErrorLineAndTheOtherCurvesStillPose) {
    AnimationFixture f;
    const std::string missingChild = "Lid.controller.json: /clips/0/curves/0/path: 'Door' has no child at 'Lid'";
    const std::string missingImage =
        "Lid.controller.json: /clips/0/curves/1/property: 'Door/Bare' has no Image for Image.sprite";
    f.run.ExpectError(missingChild);
    f.run.ExpectError(missingImage);
    AnimationController* controller = AnimationFixture::Load("Lid", R"({
      "clips": [ { "name": "Lift", "length": 1, "curves": [
          { "path": "Lid", "property": "Transform.rotation", "keys": [ { "time": 0, "value": 30 } ] },
          { "path": "Bare", "property": "Image.sprite", "keys": [ { "time": 0, "value": null } ] },
          { "property": "Transform.position", "keys": [ { "time": 0, "value": [0, 0] }, { "time": 1, "value": [0, 60] } ] } ] } ],
      "layers": [ { "states": [ { "name": "Lift", "clip": "Lift" } ] } ] })");
    SceneObject* door = f.scene->CreateObject("Door");
    f.scene->CreateObject("Bare", door);
    door->AddComponent<Animator>()->SetController(controller);
    f.run.Step(30);
    EXPECT_EQ(f.run.CountLogged(missingChild), 1u);
    EXPECT_EQ(f.run.CountLogged(missingImage), 1u);
    EXPECT_TRUE(Near(door->transform.LocalPosition(), {0, 30}));
}

}  // namespace
}  // namespace simmer::animation_test
