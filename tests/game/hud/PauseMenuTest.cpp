// The pause of the shipped steps, played in process from the persistent scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/ContentLoader.h"
#include "engine/input/Input.h"
#include "game/framework/SceneController.h"
#include "game/framework/SingletonManager.h"
#include "game/hud/PauseMenu.h"
#include "game/hud/Timer.h"
#include "tests/game/HudFixture.h"

namespace simmer::hud_test {
namespace {

// Loads a step from the shipped content by way of the persistent scene and holds on to its pause
// menu. The menu and panel pointers belong to the scene of that step and are not looked up again
// after a switch to another.
struct ShippedStep {
    explicit ShippedStep(const std::string& step) {
        // The types, the content root and the scene source have to be in place before the first
        // load. The persistent scene then brings the SceneController that fetches the step.
        RegisterGameTypes();
        AssetDatabase::SetContentRoot(SIMMER_CONTENT_DIR);
        ContentLoader::InstallSceneSource();
        run.engine().LoadSceneNow("Persistent");
        SceneController::StartWith(step);
        controller = SingletonManager::GetInstance<SceneController>();
        // Needs the controller set just above, since InScene counts a null one as not arrived. The
        // menu is looked up after this wait because it is part of the step's scene.
        EXPECT_TRUE(InScene(step));
        menu = SceneManager::GetActiveScene()->Find("PauseCanvas")->GetComponent<PauseMenu>();
        panel = SceneManager::GetActiveScene()->Find("PauseCanvas/Panel");
    }
    // Switched to the scene and faded in, within ten seconds of game time.
    bool InScene(const std::string& name) {
        return run.RunUntil(
            [&] { return SceneManager::GetActiveScene()->Name() == name && controller && !controller->IsFading(); });
    }
    // Down and up get a frame each, so the key is seen to change twice.
    void PressKey(Key key) {
        Input::SetKey(key, true);
        run.Step();
        Input::SetKey(key, false);
        run.Step();
    }
    void Tap(Vec2 point) {
        Input::PressPointer(point);
        run.Step();
        Input::ReleasePointer(point);
        run.Step();
    }

    testing::TestRun run{InstallEngineSystems};
    SceneController* controller = nullptr;
    PauseMenu* menu = nullptr;
    SceneObject* panel = nullptr;
};

TEST(PauseMenu, EscapeStopsGameTimeAndTheMenuStillAnswers) {
    ShippedStep step("KitchenStep");
    ASSERT_NE(step.menu, nullptr);
    EXPECT_FALSE(step.panel->ActiveSelf());
    // Things that run on game time: a timer's routine, an animation.
    Scene& scene = *SceneManager::GetActiveScene();
    auto* timer = scene.CreateObject("Clock")->AddComponent<Timer>();
    auto* animator = scene.CreateObject("Slider")->AddComponent<Animator>();
    animator->controller = LoadController("Sliding", kSlidingController);
    step.run.Step();
    animator->FireTrigger("SlideIn");
    step.run.RunFor(0.1);

    step.PressKey(Key::Escape);
    ASSERT_TRUE(step.menu->IsPaused());
    EXPECT_TRUE(step.run.Logged("Paused"));
    EXPECT_TRUE(step.panel->ActiveInHierarchy());
    // Taken once the pause is in force. The two bounds below show that the timer and the animation
    // had been moving, so standing still afterwards means something.
    const double now = Time::Now();
    const float left = timer->CurrentTimerValue;
    const float slid = animator->NormalizedTime();
    EXPECT_LT(left, 10.0f);
    EXPECT_GT(slid, 0.0f);
    step.run.RunFor(2);
    // Exact equality on purpose: two seconds of frames have been stepped and not even one of them
    // may have added time.
    EXPECT_EQ(Time::Now(), now);
    EXPECT_EQ(timer->CurrentTimerValue, left);
    EXPECT_EQ(animator->NormalizedTime(), slid);

    // The panel's Resume button, in the middle of the screen above its centre.
    step.Tap({540, 960 + 150});
    EXPECT_FALSE(step.menu->IsPaused());
    EXPECT_TRUE(step.run.Logged("Resumed"));
    EXPECT_FALSE(step.panel->ActiveSelf());
    // Both go on from where they stood; a restarted timer would be back near 10, above the value
    // noted before.
    step.run.RunFor(0.5);
    EXPECT_LT(timer->CurrentTimerValue, left);
    EXPECT_GT(animator->NormalizedTime(), slid);

    // The button in the corner opens it too, and Escape closes it.
    step.Tap({60, 1920 - 60});
    EXPECT_TRUE(step.menu->IsPaused());
    step.PressKey(Key::Escape);
    EXPECT_FALSE(step.menu->IsPaused());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST(PauseMenu, OpensWhenThePlayerLooksAwayButNotWhileScenesSwitch) {
    ShippedStep step("StoveStep");
    Application::OnFocusLost().Raise();
    EXPECT_TRUE(step.menu->IsPaused());
    Application::OnFocusLost().Raise();  // still paused, and said once
    EXPECT_EQ(step.run.CountLogged("Paused"), 1u);
    step.menu->Resume();

    // In the dark of a switch a pause would hold the fade for good.
    step.controller->FadeAndLoadScene("WorldMap");
    // One frame gets the fade under way, so the two attempts to pause below fall inside the
    // switch.
    step.run.Step();
    Application::OnFocusLost().Raise();
    step.PressKey(Key::Escape);
    EXPECT_FALSE(step.menu->IsPaused());
    // Still the one line from the first pause above.
    EXPECT_EQ(step.run.CountLogged("Paused"), 1u);
    EXPECT_TRUE(step.InScene("WorldMap"));
}

TEST(PauseMenu, StartingAgainOrGoingBackToTheMapLeavesWithTimeRunning) {
    struct Case {
        const char* button;
        Vec2 at;
        const char* scene;
    };
    // The points are measured from the middle of the screen at {540, 960}: the buttons are pressed
    // at heights 910 and 740.
    for (const Case c : {Case{"Start the step again", {540, 960 - 50}, "PanStep"},
                         Case{"Back to the map", {540, 960 - 220}, "WorldMap"}}) {
        SCOPED_TRACE(c.button);
        ShippedStep step("PanStep");
        step.PressKey(Key::Escape);
        ASSERT_TRUE(step.menu->IsPaused());
        // Lines from getting into PanStep must not answer for the switch that follows.
        step.run.ClearLog();
        step.Tap(c.at);
        EXPECT_EQ(Time::TimeScale(), 1.0f);
        EXPECT_TRUE(step.run.Logged(std::string("Loading scene ") + c.scene));
        // A restart has the same scene name before and after, so the name alone could not show
        // that a switch took place; the unload of the old scene does.
        EXPECT_TRUE(step.run.RunUntil([&] { return step.run.Logged("Scene unloaded: PanStep"); }));
        EXPECT_TRUE(step.InScene(c.scene));
    }
}

}  // namespace
}  // namespace simmer::hud_test
