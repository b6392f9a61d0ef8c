#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LoadHandle.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"
#include "engine/events/Notification.h"
#include "engine/routines/RoutineScheduler.h"

namespace simmer {

class Component;
class Scene;
class SceneObject;

struct EngineOptions {
    // Frame time used by Step() with no argument.
    float frameTime = 1.0f / 60.0f;
    // Length of one physics step.
    float fixedDeltaTime = 0.02f;
    std::uint32_t seed = 0;
};

// One run of the game: its scenes, frame loop, time, random numbers, routines,
// log sinks and the class-wide state of game code (RunLocal). Only one exists
// at a time; everything static in the engine reads the current one.
//
// The call order the game relies on:
//  * When a scene loads (or an object becomes active in the hierarchy for the
//    first time), each component gets OnCreate, then OnEnable if it is enabled,
//    in hierarchy order (depth first, parents before children, siblings in
//    order, components in order). An object switched off by an earlier call
//    before its turn gets its calls when it is next activated.
//  * Start runs at the start of the next frame (and again before Update for
//    anything enabled during the physics or input phase), before the
//    component's first Update. Objects activated during Start calls get their
//    own Start calls after them, in the same frame.
//  * Per frame: Start calls, physics steps (PhysicsStep and trigger calls),
//    input and pointer calls, Start calls, Update, pending scene loads and
//    unloads complete, routines and delayed calls resume, AfterUpdate, render,
//    then deferred destruction (OnDisable, then OnDestroy, then the memory).
//  * A component enabled during a per-frame pass is first called next frame;
//    one disabled during the pass is skipped.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent() { return current_ != nullptr; }

    // Runs one frame of `frameTime` seconds (unscaled).
    void Step();
    void Step(float frameTime);
    long FrameCount() const { return time_.frameCount; }

    // Platform layers plug into the frame here.
    std::function<void(float fixedDeltaTime)> physicsStep;
    std::function<void()> inputPhase;
    std::function<void()> renderPhase;
    // Layers above look at each component here: just after its OnCreate, and just before its
    // Start (the data layer reports authored faults through them).
    std::function<void(Component&)> afterCreate;
    std::function<void(Component&)> beforeStart;

    // Scenes: registering builders, and loading the first scene synchronously.
    Scene& LoadSceneNow(std::string_view name);
    // An empty scene that is live at once (tests and tools build into it).
    Scene& CreateScene(std::string name);

    // Log sinks of this run; lines go to every sink in order.
    void AddLogSink(LogSink* sink);
    void RemoveLogSink(LogSink* sink);
    void WriteLog(LogLevel level, std::string_view text);

    RoutineScheduler& Routines() { return routines_; }

    // Time and random state, read through Time and Random.
    struct TimeState {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        double now = 0;
        double unscaledNow = 0;
        float timeScale = 1;
        float fixedDeltaTime = 0.02f;
        double fixedAccumulator = 0;
        long frameCount = 0;
    };
    TimeState& TimeData() { return time_; }
    std::uint32_t NextRandom();
    void Reseed(std::uint32_t seed);

    // Lifecycle, used by SceneObject, Component and SceneManager.
    void ActivateTree(SceneObject& object);
    void DeactivateTree(SceneObject& object);
    void ActivateComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void QueueDestroy(SceneObject& object);
    void QueueDestroy(Component& component);
    void ForgetComponent(Component& component);

    // Scene list, owned here and reached through SceneManager.
    struct SceneState {
        std::vector<std::unique_ptr<Scene>> scenes;
        Scene* active = nullptr;
        std::map<std::string, std::function<void(Scene&)>, std::less<>> builders;
        std::function<bool(std::string_view, Scene&)> source;
        std::function<bool(std::string_view)> sourceHas;
        struct Pending {
            bool load;
            std::string name;
            int handle;
            LoadHandle operation;
            long frame;  // the frame in which it was asked for
        };
        std::vector<Pending> pending;
        int nextHandle = 1;
        Notification<Scene&> unloaded;
        Notification<const std::string&> preparing;
    };
    SceneState& Scenes() { return scenes_; }
    void UnloadSceneNow(Scene& scene);

    std::unique_ptr<detail::RunLocalSlot>& RunLocalSlot(std::size_t id);

private:
    template <class F>
    void SafeCall(Component& component, const char* what, F&& call);
    void RunPendingStarts();
    template <int List>
    void RunFrameList();
    void AddToFrameLists(Component& component);
    void RemoveFromFrameLists(Component& component);
    void CompactFrameList(int list);
    void CompleteSceneOperations();
    bool BuildScene(std::string_view name, Scene& scene);
    // Adds a built scene to the list and makes it live: its creation and enable calls run.
    Scene& AddLoadedScene(std::unique_ptr<Scene> scene);
    void RunDisableCalls(SceneObject& object);
    void RunDestroyCalls(SceneObject& object);
    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void ProcessDestroyQueue();

    static Engine* current_;

    EngineOptions options_;
    TimeState time_;
    std::uint64_t randomState_[2];
    std::vector<LogSink*> sinks_;
    SceneState scenes_;
    RoutineScheduler routines_;

    std::vector<Ref<Component>> startQueue_;
    struct FrameGroup {
        std::vector<Component*> items;
        std::size_t holes = 0;
    };
    struct FrameList {
        std::vector<FrameGroup> groups;
        std::vector<int> groupOfKind;  // kind id -> group index, -1 for none
        std::vector<std::size_t> sizesAtStart;
        bool hasHoles = false;
    };
    FrameList frameLists_[3];

    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;

    std::vector<std::unique_ptr<detail::RunLocalSlot>> runLocals_;
};

}  // namespace simmer
