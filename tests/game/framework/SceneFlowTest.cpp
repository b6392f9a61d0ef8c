/*
 * Drives scene switches frame by frame and checks what the player would see: the fader's alpha,
 * whether input is blocked, which scene is active and which camera is on. `SceneFlow` builds a
 * persistent scene around the controller, and the first `Step` starts loading the first content
 * scene. A switch then fades out, tells its subscribers, swaps the content scenes, tells them
 * again and fades in, and requests made on the way are dropped. The remaining tests run the fade
 * routine by itself and the components inside content scenes that react to a load or ask for one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/Asset.h"
#include "engine/platform/EngineSystems.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestRun.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/FadeRoutine.h"
#include "game/framework/SceneController.h"
#include "game/framework/SceneData.h"
#include "game/framework/SceneHandler.h"
#include "game/framework/SceneLoader.h"
#include "game/framework/SingletonManager.h"
#include "tests/game/SceneBuilding.h"

namespace simmer {
namespace {

using testing::TestRun;

// A persistent scene with the controller, its fader and camera, and two content scenes.
struct SceneFlow {
    // Declared first, so it is built before the constructor body creates assets and scenes in it,
    // and destroyed after the other members.
    TestRun run{InstallEngineSystems};
    SceneController* controller = nullptr;
    CanvasGroup* fader = nullptr;
    Camera* camera = nullptr;
    SceneData* first = nullptr;

    // Only sets things up: the first load waits for the first `Step`. Until then a test can still
    // change the name in `first` or register another builder for a content scene.
    explicit SceneFlow(float fadeDuration = 1) {
        first = Assets::Create<SceneData>("First");
        first->SceneName = "First";
        for (const char* name : {"First", "Second"}) {
            SceneManager::RegisterScene(name, [](Scene& s) { s.CreateObject("Content"); });
        }
        testing::LoadBuiltScene(run, "Persistent", [&](Scene& s) {
            camera = s.CreateObject("Camera")->AddComponent<Camera>();
            fader = s.CreateObject("Fader")->AddComponent<CanvasGroup>();
            // The fader starts clear, so the darkness seen after the first frame is the
            // controller's doing.
            fader->alpha = 0;
            controller = s.CreateObject("SceneController")->AddComponent<SceneController>();
            controller->mainCamera = camera;
            controller->faderCanvasGroup = fader;
            controller->sceneDataToLoad = first;
            controller->fadeDuration = fadeDuration;
        });
    }

    std::string ActiveName() const { return SceneManager::GetActiveScene()->Name(); }
    bool RunUntilFadedIn(const std::string& scene) {
        // A false IsFading is not enough, since it is false as well in the dark gap between the
        // two fades. The alpha of 0 is what proves that the fade-in is over.
        return run.RunUntil([&] { return ActiveName() == scene && !controller->IsFading() && fader->alpha == 0; });
    }
};

// The threshold lies a little below 1 because a finished fade may stop just short of its target.
const char* Dark(const CanvasGroup* fader) { return fader->alpha > 0.999f ? "dark" : "not dark"; }

// Runs a fade routine on a fader outside the scene flow.
class FadeHost : public Component {
public:
    // The routine sets and clears this through a reference, so the host has to outlive a fade it
    // has started.
    bool fading = false;
};

TEST(SceneController, StartsDarkAndFadesInTheFirstSceneOverTheFadeDuration) {
    SceneFlow flow;
    EXPECT_EQ(flow.controller, SingletonManager::GetInstance<SceneController>());
    flow.run.Step();
    EXPECT_EQ(flow.fader->alpha, 1.0f);
    EXPECT_TRUE(flow.fader->blocksInput);
    EXPECT_TRUE(flow.run.Logged("Loading scene First"));
    // Until a content scene is active, the persistent camera is the only view there is. It goes
    // off once the content scene takes over.
    EXPECT_TRUE(flow.camera->Owner().ActiveSelf());

    ASSERT_TRUE(flow.run.RunUntil([&] { return flow.ActiveName() == "First"; }));
    EXPECT_FALSE(flow.camera->Owner().ActiveSelf());
    // The persistent scene and the content scene.
    EXPECT_EQ(SceneManager::SceneCount(), 2u);

    // The fade-in took its first step in the frame the scene became active;
    // it reaches 0 after fadeDuration seconds, blocking input while above 0.7.
    int steps = 1;
    while (flow.fader->alpha > 0) {
        // After n steps the alpha is about 1 - n/60, so input is released at around step 18, well
        // before the fade is over.
        EXPECT_EQ(flow.fader->blocksInput, flow.fader->alpha > 0.7f) << "alpha " << flow.fader->alpha;
        flow.run.Step();
        ++steps;
        // Stops the loop if the alpha never reaches 0, so a broken fade fails here and does not
        // hang.
        ASSERT_LE(steps, 100);
    }
    // Sixty steps of 1/60; float rounding may leave a sliver for one more.
    EXPECT_GE(steps, 60);
    EXPECT_LE(steps, 61);
    EXPECT_FALSE(flow.fader->blocksInput);
    EXPECT_TRUE(flow.controller->IsFading());  // it notices the end on the next frame
    flow.run.Step();
    EXPECT_FALSE(flow.controller->IsFading());
}

TEST(SceneController, RequestsDuringASwitchAreDropped) {
    SceneFlow flow;
    ASSERT_TRUE(flow.RunUntilFadedIn("First"));

    flow.controller->FadeAndLoadScene("Second");
    flow.run.Step();
    flow.controller->FadeAndLoadScene("First");  // during the fade-out
    // The one line is from the load at startup; the request just made has added none.
    EXPECT_EQ(flow.run.CountLogged("Loading scene First"), 1u);

    // The fade-out is running, so the first frame without fading is the gap in the middle of the
    // switch, with the screen still dark.
    ASSERT_TRUE(flow.run.RunUntil([&] { return !flow.controller->IsFading(); }));
    // Between the fade-out and the fade-in, while scenes are swapped.
    flow.controller->FadeAndLoadScene("First");
    ASSERT_TRUE(flow.RunUntilFadedIn("Second"));
    EXPECT_EQ(flow.run.CountLogged("Loading scene First"), 1u);
    EXPECT_EQ(flow.run.CountLogged("Loading scene Second"), 1u);
    EXPECT_EQ(SceneManager::SceneCount(), 2u);
    // The old content scene has been unloaded, not merely left inactive, so its name finds
    // nothing.
    EXPECT_EQ(SceneManager::GetSceneByName("First"), nullptr);
}

TEST(SceneController, SubscribersRunWithTheScreenDarkAroundTheSwap) {
    SceneFlow flow;
    // The first switch has to be over before anything subscribes, or its own events would end up
    // in `seen`.
    ASSERT_TRUE(flow.RunUntilFadedIn("First"));
    std::vector<std::string> seen;
    SceneController::BeforeSceneUnload().Subscribe([&] {
        // Each line records the state at the moment of the event, so order, active scene and
        // darkness are all checked by one comparison at the end.
        seen.push_back(fmt::format("before: first loaded {}, alpha {}",
                                   SceneManager::GetSceneByName("First") != nullptr, Dark(flow.fader)));
    });
    SceneController::AfterSceneLoad().Subscribe(
        [&] { seen.push_back(fmt::format("after: active {}, alpha {}", flow.ActiveName(), Dark(flow.fader))); });
    // What the next scene needs is made ready as the switch begins, while the first is still in view.
    SceneManager::scenePreparing().Subscribe([&](const std::string& scene) {
        seen.push_back(fmt::format("preparing {}: active {}, alpha {}", scene, flow.ActiveName(), Dark(flow.fader)));
    });
    flow.controller->FadeAndLoadScene("Second");
    ASSERT_TRUE(flow.RunUntilFadedIn("Second"));
    // A fade ends once the alpha is within a millionth of its target.
    std::vector<std::string> expected{"preparing Second: active First, alpha not dark",
                                      "before: first loaded true, alpha dark", "after: active Second, alpha dark"};
    // Preparing comes while the view is still clear; unloading and loading both happen in the
    // dark.
    EXPECT_EQ(seen, expected);
}

// A switch to a name that no switch can load is refused before anything is
// unloaded: the player stays in the scene they are in, in view.
TEST(SceneController, AWrongSceneNameKeepsTheCurrentSceneInView) {
    struct Case {
        const char* name;
        const char* error;
    };
    // Unknown names, including a path and an empty one, share one message. The persistent scene
    // does exist, so its refusal gives a reason of its own.
    const Case cases[] = {
        {"Nope", "SceneController: There is no scene named 'Nope' to load"},
        {"../scenes/First", "SceneController: There is no scene named '../scenes/First' to load"},
        {"", "SceneController: There is no scene named '' to load"},
        {"Persistent", "SceneController: 'Persistent' is the scene that stays loaded; it cannot be loaded again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFlow flow;
        ASSERT_TRUE(flow.RunUntilFadedIn("First"));
        Scene* first = SceneManager::GetActiveScene();
        int unloads = 0;
        SceneController::BeforeSceneUnload().Subscribe([&] { ++unloads; });

        flow.run.ExpectError(c.error);
        flow.controller->FadeAndLoadScene(c.name);
        // Three seconds outlast a one-second fade-out and a one-second fade-in, so a switch begun
        // in spite of the error would have shown by now.
        flow.run.Step(3 * 60);
        EXPECT_TRUE(flow.run.Logged(c.error));
        EXPECT_FALSE(flow.run.Logged(std::string("Loading scene ") + c.name));
        EXPECT_EQ(unloads, 0);
        // Comparing pointers shows that it is the very same scene, not one loaded anew under the
        // same name.
        EXPECT_EQ(SceneManager::GetActiveScene(), first);
        EXPECT_EQ(SceneManager::SceneCount(), 2u);
        EXPECT_EQ(flow.fader->alpha, 0.0f);
        EXPECT_FALSE(flow.fader->blocksInput);
        EXPECT_FALSE(flow.camera->Owner().ActiveSelf());  // the content scene's own view
        EXPECT_FALSE(flow.controller->IsFading());

        // And the next good request still switches.
        flow.controller->FadeAndLoadScene("Second");
        EXPECT_TRUE(flow.RunUntilFadedIn("Second"));
    }
}

TEST(SceneController, AWrongFirstSceneLiftsTheFaderOverThePersistentScene) {
    SceneFlow flow;
    // No frame has run yet, so the controller meets the wrong name on its very first load.
    flow.first->SceneName = "Nope";
    flow.run.ExpectError("SceneController: There is no scene named 'Nope' to load");
    flow.run.Step(3 * 60);
    EXPECT_EQ(flow.ActiveName(), "Persistent");
    // The controller starts dark, so without this fade a wrong name would leave the player in
    // front of a black screen.
    EXPECT_EQ(flow.fader->alpha, 0.0f);
    EXPECT_FALSE(flow.fader->blocksInput);
    // With no content scene to supply a view, the persistent camera has to stay on.
    EXPECT_TRUE(flow.camera->Owner().ActiveSelf());
    EXPECT_FALSE(flow.run.Logged("Loading scene Nope"));
}

TEST(FadeRoutine, TakesTheFadeDurationWhateverTheStartingAlpha) {
    TestRun run{InstallEngineSystems};
    Scene& scene = run.NewScene();
    auto* host = scene.CreateObject("Host")->AddComponent<FadeHost>();
    auto* fader = scene.CreateObject("Fader")->AddComponent<CanvasGroup>();
    run.Step();

    fader->alpha = 0.5f;
    // The speed follows from the distance: half an alpha over two seconds is 1/240 a frame, and
    // the first step is taken inside this call.
    host->StartRoutine(FadeRoutine(fader, 1, 2, host->fading));  // 0.25 per second
    EXPECT_TRUE(host->fading);
    EXPECT_FALSE(fader->blocksInput);  // released after the first step, below 0.7
    // With the first step that makes 119, so the alpha is about 0.5 + 119/240 = 0.996, one step
    // short of the target.
    run.Step(118);
    EXPECT_LT(fader->alpha, 1.0f);
    run.Step();  // the 120th frame of the fade, two seconds
    EXPECT_NEAR(fader->alpha, 1.0f, 1e-5);
    // The alpha has passed 0.7 on its way up, yet input is still released: a fade that starts
    // below the limit does not block it later.
    EXPECT_FALSE(fader->blocksInput);
    run.Step();
    EXPECT_FALSE(host->fading);

    // Already at the target: over in the frame it starts.
    host->StartRoutine(FadeRoutine(fader, 1, 2, host->fading));
    EXPECT_FALSE(host->fading);
    EXPECT_NEAR(fader->alpha, 1.0f, 1e-5);
}

TEST(SceneHandler, RaisesEnterOncePerLoadAndFadesAroundItsEvent) {
    SceneFlow flow;
    int entered = 0;
    SceneHandler* handler = nullptr;
    CanvasGroup* localFader = nullptr;
    // Replaces the plain builder before the first load. It runs again on each later load, so
    // `handler` and `localFader` point to the newest instance and each instance gets its own
    // listener.
    SceneManager::RegisterScene("First", [&](Scene& s) {
        localFader = s.CreateObject("LocalFader")->AddComponent<CanvasGroup>();
        localFader->alpha = 0;
        handler = s.CreateObject("Handler")->AddComponent<SceneHandler>();
        handler->faderCanvasGroup = localFader;
        handler->OnEnterScene.AddListener([&] { ++entered; });
    });
    ASSERT_TRUE(flow.run.RunUntil([&] { return flow.ActiveName() == "First"; }));
    EXPECT_EQ(entered, 0);  // its Start comes at the next frame
    flow.run.Step();
    EXPECT_EQ(entered, 1);
    flow.run.Step(10);
    EXPECT_EQ(entered, 1);

    // An alpha is never negative, so a -1 left at the end would mean that the event was not
    // raised.
    float alphaWhenDark = -1;
    handler->OnFadeScene.AddListener([&] { alphaWhenDark = localFader->alpha; });
    handler->FadeCurrentScene();
    handler->FadeCurrentScene();  // ignored while fading
    ASSERT_TRUE(flow.run.RunUntil([&] { return !handler->IsFading(); }));
    // The event comes at the darkest point, between the handler's fade-out and its fade-in.
    EXPECT_NEAR(alphaWhenDark, 1.0f, 1e-5);
    EXPECT_EQ(localFader->alpha, 0.0f);

    // The controller's own fade-in may still be running, and a request made during it would be
    // dropped.
    ASSERT_TRUE(flow.RunUntilFadedIn("First"));
    flow.controller->FadeAndLoadScene("Second");
    ASSERT_TRUE(flow.RunUntilFadedIn("Second"));
    flow.controller->FadeAndLoadScene("First");
    ASSERT_TRUE(flow.RunUntilFadedIn("First"));
    EXPECT_EQ(entered, 2);  // a fresh instance raises it again
}

TEST(SceneLoader, SwitchesThroughTheRegisteredController) {
    SceneFlow flow;
    SceneData* second = Assets::Create<SceneData>("Second");
    second->SceneName = "Second";
    SceneLoader* loader = nullptr;
    SceneManager::RegisterScene("First",
                                [&](Scene& s) { loader = s.CreateObject("Loader")->AddComponent<SceneLoader>(); });
    ASSERT_TRUE(flow.RunUntilFadedIn("First"));
    // The loader is given no controller; it has to find the registered one by itself.
    loader->LoadScene(second);
    // The request is logged within the call, before another frame has run.
    EXPECT_TRUE(flow.run.Logged("Loading scene Second"));
    ASSERT_TRUE(flow.RunUntilFadedIn("Second"));

    flow.run.ExpectError("Loader: No scene to load");
    SceneManager::RegisterScene("Second",
                                [&](Scene& s) { loader = s.CreateObject("Loader")->AddComponent<SceneLoader>(); });
    // Going back builds the first scene again and points `loader` at a live instance, as the
    // earlier one was unloaded with its scene.
    flow.controller->FadeAndLoadScene("First");
    ASSERT_TRUE(flow.RunUntilFadedIn("First"));
    // A null scene is answered with the error announced above, which begins with the name of the
    // loader's object.
    loader->LoadScene(nullptr);
}

}  // namespace
}  // namespace simmer
