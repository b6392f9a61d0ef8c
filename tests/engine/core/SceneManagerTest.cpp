/*
 * Exercises scene loading and unloading through a recorded trace: probes and routines add lines to
 * it, and the tests take it and compare it with an exact order. A load or unload is a request that
 * the frame loop completes in a later step, between the updates and the after-updates, and a
 * routine awaiting it resumes in that same frame. SetUp uses up frame 1, so a fixture test's first
 * own step is frame 2.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestRun.h"
#include "tests/engine/Probe.h"

namespace simmer::test {
namespace {

void BuildKitchen(Scene& s) {
    // Stove, Burner, Sink is the order the traces below expect for creation, start, update,
    // disable and destroy calls alike: a parent comes before its child, and the child before the
    // next root.
    Probe* stove = AddProbe(s, "Stove");
    AddProbe(s, "Burner", &stove->Owner());
    AddProbe(s, "Sink");
}

Routine LoadAfterAFrame(std::string name) {
    // Puts the request inside a frame: started between frames, the routine would otherwise ask for
    // the load at once.
    co_await NextFrame();
    Record("request" + Frame());
    LoadHandle operation = SceneManager::LoadSceneAsync(name);
    // A failed load completes the operation too, so the routine gets past this line either way and
    // has to ask Succeeded().
    co_await operation;
    Record(std::string(operation.Succeeded() ? "loaded" : "failed") + Frame());
}

Routine Unload(Scene* scene) {
    co_await SceneManager::UnloadSceneAsync(*scene);
    Record("unload done" + Frame());
}

class SceneManagerTest : public ::testing::Test {
protected:
    testing::TestRun run{NoPhysics()};
    Scene& persistent = run.NewScene("Persistent");
    Probe* loader = persistent.CreateObject("Loader")->AddComponent<Probe>();

    void SetUp() override {
        SceneManager::RegisterScene("Kitchen", BuildKitchen);
        // Lets the loader's own creation and start calls happen here, so that they are thrown away
        // with this trace and don't show up in the tests' expectations.
        run.Step();
        TakeTrace();
    }
};

TEST_F(SceneManagerTest, AsyncLoadRunsCreationCallsThenResumesTheRoutineThenStartsNextFrame) {
    loader->StartRoutine(LoadAfterAFrame("Kitchen"));
    run.Step();
    EXPECT_EQ(Starting(TakeTrace(), "request"), Lines{"request f2"});
    EXPECT_EQ(SceneManager::GetSceneByName("Kitchen"), nullptr);

    run.Step();
    EXPECT_EQ(TakeTrace(),
              (Lines{"Loader.Update", "Stove.OnCreate", "Stove.OnEnable", "Burner.OnCreate", "Burner.OnEnable",
                     "Sink.OnCreate", "Sink.OnEnable", "loaded f3", "Loader.AfterUpdate"}));
    Scene* kitchen = SceneManager::GetSceneByName("Kitchen");
    ASSERT_NE(kitchen, nullptr);
    EXPECT_TRUE(kitchen->IsLoaded());
    EXPECT_EQ(SceneManager::SceneCount(), 2u);
    EXPECT_EQ(SceneManager::GetSceneAt(1), kitchen);
    EXPECT_EQ(SceneManager::GetActiveScene(), &persistent);  // loading is additive

    run.Step();
    Lines frame = TakeTrace();
    EXPECT_EQ(Lines(frame.begin(), frame.begin() + 3), (Lines{"Stove.Start", "Burner.Start", "Sink.Start"}));
    EXPECT_EQ(Count(frame, "Sink.Update"), 1u);
}

TEST_F(SceneManagerTest, LoadingAnUnknownSceneFailsWithAnError) {
    run.ExpectError("Scene 'Attic' couldn't be loaded: there is no scene of that name");
    loader->StartRoutine(LoadAfterAFrame("Attic"));
    run.Step(2);
    EXPECT_EQ(Starting(TakeTrace(), "failed"), Lines{"failed f3"});
    EXPECT_EQ(SceneManager::SceneCount(), 1u);
    EXPECT_TRUE(run.Logged("Scene 'Attic' couldn't be loaded: there is no scene of that name"));
}

TEST(SceneLoading, RequestCompletesInTheNextFrameWhicheverPhaseMadeIt) {
    enum Phase { kUpdate, kRoutine, kAfterUpdate, kBetweenFrames };
    for (Phase phase : {kUpdate, kRoutine, kAfterUpdate, kBetweenFrames}) {
        SCOPED_TRACE(phase);
        testing::TestRun run(NoPhysics());
        SceneManager::RegisterScene("Kitchen", BuildKitchen);
        auto request = [](Probe&) {
            // The hook runs in every frame; without the check frame 1 would already ask, and the
            // scene would be there by the end of frame 2.
            if (Time::FrameCount() == 2) SceneManager::LoadSceneAsync("Kitchen");
        };
        Hooks hooks;
        if (phase == kUpdate) hooks.onUpdate = request;
        if (phase == kAfterUpdate) hooks.onLateUpdate = request;
        Probe* p = AddProbe(run.NewScene(), "Loader", nullptr, std::move(hooks));
        run.Step();
        if (phase == kRoutine) p->StartRoutine(LoadAfterAFrame("Kitchen"));
        run.Step();  // frame 2, in which the load is asked for
        if (phase == kBetweenFrames) SceneManager::LoadSceneAsync("Kitchen");
        EXPECT_EQ(SceneManager::GetSceneByName("Kitchen"), nullptr) << "done within the frame it was asked for";
        run.Step();
        EXPECT_NE(SceneManager::GetSceneByName("Kitchen"), nullptr);
    }
}

TEST_F(SceneManagerTest, UnloadRunsEveryDisableThenEveryDestroyThenNotifies) {
    Scene& kitchen = run.engine().LoadSceneNow("Kitchen");
    Ref<SceneObject> burner = kitchen.Find("Stove/Burner");
    // Gets the kitchen's Start calls out of the way, so that the trace of frame 3 holds just
    // updates and the unload.
    run.Step();
    std::size_t countWhenNotified = 0;
    SceneManager::sceneUnloaded().Subscribe([&countWhenNotified](Scene& s) {
        Record("unloaded " + s.Name());
        // Expected to be 1: the scene has left the count by the time subscribers hear of it,
        // although its name can still be read through the reference.
        countWhenNotified = SceneManager::SceneCount();
    });
    TakeTrace();

    loader->StartRoutine(Unload(&kitchen));
    run.Step();
    EXPECT_EQ(TakeTrace(), (Lines{"Loader.Update", "Stove.Update", "Burner.Update", "Sink.Update", "Stove.OnDisable",
                                  "Burner.OnDisable", "Sink.OnDisable", "Stove.OnDestroy", "Burner.OnDestroy",
                                  "Sink.OnDestroy", "unloaded Kitchen", "unload done f3", "Loader.AfterUpdate"}));
    EXPECT_EQ(countWhenNotified, 1u);
    EXPECT_EQ(SceneManager::GetSceneByName("Kitchen"), nullptr);
    EXPECT_FALSE(burner);
}

TEST_F(SceneManagerTest, UnloadingTheActiveSceneMakesAnotherOneActive) {
    Scene& kitchen = run.engine().LoadSceneNow("Kitchen");
    EXPECT_EQ(SceneManager::GetActiveScene(), &persistent);
    EXPECT_TRUE(SceneManager::SetActiveScene(kitchen));
    EXPECT_EQ(SceneManager::GetActiveScene(), &kitchen);
    SceneManager::UnloadSceneAsync(kitchen);
    run.Step();
    EXPECT_EQ(SceneManager::GetActiveScene(), &persistent);
}

TEST_F(SceneManagerTest, UnloadStopsTheScenesRoutines) {
    Scene& kitchen = run.engine().LoadSceneNow("Kitchen");
    kitchen.Find("Sink")->GetComponent<Probe>()->StartRoutine(Ticks("drip", -1));
    loader->StartRoutine(Ticks("loader", -1));
    // Asked for between frames 1 and 2, so the scene goes in frame 2. The drip routine has its
    // line from being started in frame 1 and gets no second one, while the loader's routine still
    // ticks in frame 3.
    SceneManager::UnloadSceneAsync(kitchen);
    run.Step(2);
    Lines lines = TakeTrace();
    EXPECT_EQ(Starting(lines, "drip"), Lines{"drip f1"});
    EXPECT_EQ(Count(lines, "loader f3"), 1u);
    EXPECT_EQ(run.engine().Routines().RoutineCount(), 1u);
}

}  // namespace
}  // namespace simmer::test
