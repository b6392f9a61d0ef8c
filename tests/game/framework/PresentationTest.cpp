/*
 * Tests small presentation components by driving them through real frames and reading the
 * resulting state of animators, canvases and rectangles. A shared controller described in JSON
 * lets the tests recognise a fired trigger by the state it leads to. Components that need
 * references are put on an inactive object, wired up and then activated, so that they start with
 * everything set. The Meter fixture does the same for a progress meter of known height, which
 * makes the expected indicator offsets simple sums.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/ui/Slider.h"
#include "game/framework/ActiveStateAtStartHandler.h"
#include "game/framework/AnimatorUtils.h"
#include "game/framework/ApplicationHandler.h"
#include "game/framework/CanvasDisplayManager.h"
#include "game/framework/CapizWindow.h"
#include "game/framework/CapizWindowTitle.h"
#include "game/framework/DisableAnimation.h"
#include "game/framework/SetIntAnimController.h"
#include "game/hud/ProgressBar.h"
#include "game/hud/ProgressMeter.h"
#include "game/hud/ProgressMeterSection.h"
#include "tests/game/HudFixture.h"

namespace simmer::hud_test {
namespace {

// Both SlideOut and Exit lead to Out, and FadeOut leads to Faded, from any state. One controller
// can therefore serve the window halves, the leaf and the act, whichever of these triggers each
// receives. SlideIn, Enter and State are declared but drive no transition.
constexpr const char* kWindow = R"({
  "parameters": [ { "name": "SlideIn", "type": "trigger" }, { "name": "SlideOut", "type": "trigger" },
                  { "name": "Enter", "type": "trigger" }, { "name": "Exit", "type": "trigger" },
                  { "name": "FadeOut", "type": "trigger" }, { "name": "State", "type": "int" } ],
  "clips": [ { "name": "Move", "length": 0.5 } ],
  "layers": [ { "states": [ { "name": "Idle", "clip": "Move" }, { "name": "Out", "clip": "Move" }, { "name": "Faded" } ],
    "fromAny": [ { "to": "Out", "conditions": [ { "parameter": "SlideOut" } ] },
                  { "to": "Out", "conditions": [ { "parameter": "Exit" } ] },
                  { "to": "Faded", "conditions": [ { "parameter": "FadeOut" } ] } ] } ]
})";

TEST(CapizWindowTitle, OpensAfterTheDelayAndEndsAsTheWindowsOpen) {
    struct Case {
        float delayOpen;
        // Counted from the frame in which the left window reaches Out to the call of OnCapizEnd.
        int framesFromOpenToEnd;  // at 60 frames a second
    };
    // With a delay of 2 the end follows about one frame after the opening; with 4 it follows 90
    // frames later, which is 1.5 seconds at 60 frames a second.
    for (Case c : {Case{2, 1}, Case{4, 90}}) {
        SCOPED_TRACE(c.delayOpen);
        HudRun hud;
        AnimationController* controller = LoadController("Window", kWindow);
        Scene& scene = hud.run.NewScene();
        // Makes a separate object and Animator for each part, all sharing the one controller.
        auto animated = [&](const char* name) {
            auto* a = scene.CreateObject(name)->AddComponent<Animator>();
            a->controller = controller;
            return a;
        };
        Animator* left = animated("Left");
        Animator* right = animated("Right");
        Animator* leaf = animated("Leaf");
        Animator* act = animated("Act");
        SceneObject* titleObject = scene.CreateObject("Title");
        auto* window = titleObject->AddComponent<CapizWindow>();
        window->leftWindow = left;
        window->rightWindow = right;
        window->anahaw = leaf;
        titleObject->SetActive(false);  // authored before its title starts
        auto* title = titleObject->AddComponent<CapizWindowTitle>();
        title->delayOpen = c.delayOpen;
        title->act = act;
        title->title = animated("Label");
        // Negative means that the end has not been announced; the second wait below tests for
        // this.
        long ended = -1;
        title->OnCapizEnd.AddListener([&] { ended = hud.run.engine().FrameCount(); });
        titleObject->SetActive(true);
        // Activated between frames, so the delay is counted from the following one.
        long started = hud.run.engine().FrameCount() + 1;  // its Start runs next frame

        ASSERT_TRUE(hud.run.RunUntil([&] { return left->IsInState("Out"); }, 10));
        long opened = hud.run.engine().FrameCount();
        // Turns frames into seconds and allows two frames either way, as the state can change only
        // on a frame.
        EXPECT_NEAR((opened - started) / 60.0, c.delayOpen, 2.0 / 60);
        EXPECT_TRUE(right->IsInState("Out"));
        EXPECT_TRUE(leaf->IsInState("Out"));
        ASSERT_TRUE(hud.run.RunUntil([&] { return ended >= 0; }, 10));
        // The act must already have faded when the end is announced, not some frames later.
        EXPECT_TRUE(act->IsInState("Faded"));
        EXPECT_NEAR(ended - opened, c.framesFromOpenToEnd, 1);
    }
}

TEST(PresentationHelpers, SwitchCanvasesAnimatorsAndStartStates) {
    HudRun hud;
    AnimationController* controller = LoadController("Window", kWindow);
    Scene& scene = hud.run.NewScene();

    SceneObject* canvasObject = scene.CreateObject("Cookbook");
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    auto* display = canvasObject->AddComponent<CanvasDisplayManager>();
    // Hiding must clear all three properties: an invisible group that still blocked input would
    // swallow clicks meant for what lies behind it.
    display->Display(false);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksInput);
    display->Display(true);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksInput);

    SceneObject* animated = scene.CreateObject("Knob");
    auto* animator = animated->AddComponent<Animator>();
    animator->controller = controller;
    auto* setInt = animated->AddComponent<SetIntAnimController>();
    auto* disable = animated->AddComponent<DisableAnimation>();
    setInt->SetInt(3);
    // Read back before any frame has run, so the value must reach the animator immediately.
    EXPECT_EQ(animator->GetInteger("State"), 3);
    // The frame comes before GetAnimator is asked for the animator on the same object.
    hud.run.Step();
    EXPECT_EQ(disable->GetAnimator(), animator);
    disable->EnableComponent(false);
    EXPECT_FALSE(animator->Enabled());
    disable->EnableComponent(true);
    EXPECT_TRUE(animator->Enabled());

    // IsDonePlaying looks at the current state only, whatever name it is given.
    hud.run.RunFor(0.5);
    EXPECT_TRUE(AnimatorUtils::IsInState(animator, "Idle"));
    // The current state is Idle, whose clip is 0.5 long and has had 0.5 of play time, so the
    // answer is true although no state has the name given.
    EXPECT_TRUE(AnimatorUtils::IsDonePlaying(animator, "Somewhere else", 0, 1));
    EXPECT_FALSE(AnimatorUtils::IsInState(animator, "Out"));

    SceneObject* off = scene.CreateObject("Off");
    off->AddComponent<ActiveStateAtStartHandler>()->activeAtStart = false;
    SceneObject* on = scene.CreateObject("On");
    // Keeps the default of activeAtStart, which must leave the object active.
    on->AddComponent<ActiveStateAtStartHandler>();
    hud.run.Step();
    EXPECT_FALSE(off->ActiveSelf());
    EXPECT_TRUE(on->ActiveSelf());

    scene.CreateObject("Quit")->AddComponent<ApplicationHandler>()->QuitApplication();
    // Quitting shows up as a request that can be read back, so the test carries on after the call.
    EXPECT_TRUE(Application::IsQuitRequested());
}

// A meter of 1000 units with the indicator starting at 50.
struct Meter : HudRun {
    ProgressMeter* meter = nullptr;
    UiRect* indicator = nullptr;
    Meter() {
        Scene& scene = run.NewScene();
        SceneObject* root = scene.CreateObject("Meter");
        // Kept inactive until the sections and the indicator are assigned, so the meter does not
        // start without them.
        root->SetActive(false);
        meter = root->AddComponent<ProgressMeter>();
        SceneObject* bands = UiObject(scene, "Bands", root);
        // The height of 1000 sets the scale: a progress of 0.25 is worth 250 units.
        bands->GetComponent<UiRect>()->size = {100, 1000};
        bands->AddComponent<Image>();
        for (ProgressMeterState state : {ProgressMeterState::Awful, ProgressMeterState::Perfect}) {
            auto* section = UiObject(scene, EnumToString(state), bands)->AddComponent<ProgressMeterSection>();
            section->state = state;
        }
        indicator = UiObject(scene, "Indicator", root)->GetComponent<UiRect>();
        // The 50 is the base that progress is added to, and the 7 is there to show that x is left
        // alone.
        indicator->offset = {7, 50};
        meter->progressMeterSections = bands->GetComponent<UiRect>();
        meter->progressIndicator = indicator;
        root->SetActive(true);
    }
};

TEST(ProgressMeter, RaisesTheIndicatorAndKeepsItAtTheTopOnceThere) {
    Meter m;
    EXPECT_FLOAT_EQ(m.meter->PerfectMid(), (0.635f + 0.874f) / 2);
    EXPECT_EQ(m.meter->Sections().size(), 2u);
    ASSERT_NE(m.meter->ProgressMeterImage(), nullptr);

    // Ten stirs required: the limit is 10 / PerfectMid, and the tenth stir lands in the middle of the perfect band.
    const float limit = 10 / m.meter->PerfectMid();
    // The middle of the band is 0.7545, and 10 / 0.7545 is about 13.25. Ten stirs divided by that
    // limit give 0.7545 again, so the indicator goes to 50 + 754.5 = 804.5.
    EXPECT_NEAR(limit, 13.25f, 0.01f);
    m.meter->UpdateProgress(10 / limit);
    EXPECT_NEAR(m.indicator->offset.y, 50 + 1000 * m.meter->PerfectMid(), 1e-3);
    EXPECT_EQ(m.indicator->offset.x, 7);

    m.meter->UpdateProgress(0.25f);  // falling moves it down
    // 50 + 0.25 * 1000. Below the top, the indicator follows the progress in both directions.
    EXPECT_FLOAT_EQ(m.indicator->offset.y, 300);
    m.meter->UpdateProgress(1.2f);  // past the top, not clamped
    EXPECT_FLOAT_EQ(m.indicator->offset.y, 1250);
    m.meter->UpdateProgress(0.1f);  // and it stays there
    // A progress of 0.1 would give 150. Having once gone past the top, the meter ignores lower
    // values.
    EXPECT_FLOAT_EQ(m.indicator->offset.y, 1250);
}

TEST(ProgressBar, GrowsBySteps) {
    HudRun hud;
    Scene& scene = hud.run.NewScene();
    SceneObject* o = UiObject(scene, "Bar", nullptr);
    auto* slider = o->AddComponent<Slider>();
    slider->maxValue = 1;
    auto* bar = o->AddComponent<ProgressBar>();
    // Lets the bar go through a frame before it is first used.
    hud.run.Step();
    for (int i = 0; i < 3; ++i) bar->IncrementProgress(0.3f);
    // Three steps of 0.3 add up, so each call adds to the value instead of replacing it. The
    // tolerance covers float rounding.
    EXPECT_NEAR(slider->Value(), 0.9f, 1e-6);
    bar->IncrementProgress(0.3f);
    // The fourth step would reach 1.2 but stops at the slider's maxValue of 1.
    EXPECT_EQ(slider->Value(), 1.0f);  // the slider keeps its own limit
}

}  // namespace
}  // namespace simmer::hud_test
