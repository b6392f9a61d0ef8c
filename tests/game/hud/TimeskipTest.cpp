/*
 * Puts a Timeskip overlay on a canvas in a simulated scene and checks what happens between Show
 * and OnClick. Overlay builds the scene and counts OnClick in clicks; the tests step simulated
 * time and pointer input, then read back the image, the prompt, the animator state and that count.
 * One showing is followed from hidden to finished, and shorter cases cover a second Show during
 * the first and an overlay without an animator.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/framework/SingletonManager.h"
#include "game/hud/Timeskip.h"
#include "tests/game/HudFixture.h"

namespace simmer::hud_test {
namespace {

// Fades in on "Show" (0.3 s) and out on "Hide" (0.5 s).
constexpr const char* kTimeskipController = R"({
  "parameters": [ { "name": "Show", "type": "trigger" }, { "name": "Hide", "type": "trigger" } ],
  "clips": [ { "name": "In", "length": 0.3 }, { "name": "Out", "length": 0.5 } ],
  "layers": [ { "states": [
      { "name": "Hidden" },
      { "name": "Shown", "clip": "In" },
      { "name": "Hiding", "clip": "Out", "transitions": [ { "to": "Hidden", "timed": true } ] } ],
    "fromAny": [
      { "to": "Shown", "conditions": [ { "parameter": "Show" } ] },
      { "to": "Hiding", "conditions": [ { "parameter": "Hide" } ] } ] } ]
})";

struct Overlay : HudRun {
    Scene& scene = run.NewScene("Step");
    SceneObject* prompt = nullptr;
    Timeskip* timeskip = nullptr;
    Image* image = nullptr;
    Animator* animator = nullptr;
    Sprite* picture = Assets::Create<Sprite>("Later");
    int clicks = 0;

    explicit Overlay(bool withAnimator = true) {
        SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* o = UiObject(scene, "Timeskip", canvas);
        // The object stays inactive until the controller, the prompt and the listener are set, so
        // activation finds a complete setup.
        o->SetActive(false);
        image = o->AddComponent<Image>();
        if (withAnimator) {
            animator = o->AddComponent<Animator>();
            animator->controller = LoadController("TimeskipFade", kTimeskipController);
        }
        prompt = UiObject(scene, "TapPrompt", o);
        timeskip = o->AddComponent<Timeskip>();
        timeskip->tapPrompt = prompt;
        timeskip->OnClick.AddListener([this] { ++clicks; });
        o->SetActive(true);
        run.Step();
    }
    // Press and release each get their own frame, so a tap costs two steps of simulated time.
    void Tap() {
        Input::PressPointer({100, 1700});
        run.Step();
        Input::ReleasePointer({100, 1700});
        run.Step();
    }
};

TEST(Timeskip, RegistersAndStartsHiddenLettingTapsThrough) {
    Overlay o;
    EXPECT_EQ(SingletonManager::GetInstance<Timeskip>(), o.timeskip);
    EXPECT_FALSE(o.image->pointerTarget);
    EXPECT_FALSE(o.prompt->ActiveSelf());
    Destroy(&o.timeskip->Owner());
    o.run.Step();
    EXPECT_EQ(SingletonManager::GetInstance<Timeskip>(), nullptr);
}

TEST(Timeskip, AsksForATapOnlyAfterTheDelayAndRaisesOnClickOnceHidden) {
    Overlay o;
    o.timeskip->Show(o.picture);
    EXPECT_EQ(o.image->sprite, o.picture);
    EXPECT_TRUE(o.image->pointerTarget);  // taps no longer reach the kitchen
    o.run.Step();
    EXPECT_TRUE(o.animator->IsInState("Shown"));

    // A tap while the picture is still coming in does not count.
    o.run.RunFor(0.5);
    o.Tap();
    EXPECT_FALSE(o.prompt->ActiveSelf());
    o.run.RunFor(0.8);  // 1.4 s since Show
    EXPECT_FALSE(o.prompt->ActiveSelf());
    o.run.RunFor(0.15);
    EXPECT_TRUE(o.prompt->ActiveSelf());
    o.run.RunFor(2);
    EXPECT_EQ(o.clicks, 0);
    EXPECT_TRUE(o.image->pointerTarget);

    // The first press after the prompt ends it; the step goes on once the picture is gone.
    Input::PressPointer({900, 200});
    o.run.Step();
    EXPECT_FALSE(o.prompt->ActiveSelf());
    EXPECT_FALSE(o.image->pointerTarget);
    // The prompt and pointerTarget change in the frame of the press; the animator's state is read
    // one step later.
    o.run.Step();
    EXPECT_TRUE(o.animator->IsInState("Hiding"));
    // OnClick arrives when the 0.5 s "Out" clip has played through, seen while the animator is
    // still in Hiding and the finger is still down. A release is therefore not part of the
    // condition.
    EXPECT_TRUE(o.run.RunUntil([&] { return o.clicks > 0; }, 2));
    EXPECT_TRUE(o.animator->IsInState("Hiding"));
    EXPECT_GE(o.animator->NormalizedTime(), 1);
    Input::ReleasePointer({900, 200});
    o.run.RunFor(1);
    o.Tap();
    EXPECT_EQ(o.clicks, 1);
}

TEST(Timeskip, EachShowingRaisesItsOwnOnClick) {
    Overlay o;
    o.timeskip->Show(o.picture);
    o.run.RunFor(0.5);
    o.timeskip->Show(o.picture);
    // 1.6 s after the second Show both showings are past their delay, so this one tap finishes
    // both and clicks reaches 2.
    o.run.RunFor(1.6);
    o.Tap();
    o.run.RunFor(1);
    EXPECT_EQ(o.clicks, 2);
}

TEST(Timeskip, WithoutAnAnimatorTheTapGoesOnAtOnce) {
    Overlay o(false);
    o.run.ExpectError("Timeskip: The time skip has no animator to show and hide it");
    o.timeskip->Show(o.picture);
    o.run.RunFor(1.6);
    ASSERT_TRUE(o.prompt->ActiveSelf());
    Input::PressPointer({500, 500});
    // Two frames are enough here, where the fade would have taken 0.5 s.
    o.run.Step(2);
    EXPECT_EQ(o.clicks, 1);
    // Showing and hiding both miss the animator, yet the message may appear just once.
    EXPECT_EQ(o.run.CountLogged("Timeskip: The time skip has no animator to show and hide it"), 1u);
}

}  // namespace
}  // namespace simmer::hud_test
