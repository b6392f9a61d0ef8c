#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/routines/Routine.h"
#include "engine/testing/TestRun.h"

namespace simmer::test {

using Lines = std::vector<std::string>;

// No physics steps, so that frame traces hold only the calls a test is about.
inline EngineOptions NoPhysics() {
    EngineOptions options = testing::TestRun::DefaultOptions();
    options.fixedDeltaTime = 0;
    return options;
}

// " f<frame>", for lines that say when they were recorded.
inline std::string Frame() { return " f" + std::to_string(Time::FrameCount()); }

// Everything the engine calls on probes in this run, as "Label.Call" lines.
inline RunLocal<std::vector<std::string>> trace;

inline void Record(std::string line) { trace->push_back(std::move(line)); }

inline std::vector<std::string> TakeTrace() { return std::exchange(*trace, {}); }

// The lines of the trace that end in `suffix` (".Start", ".Update", ...).
inline std::vector<std::string> Only(const std::vector<std::string>& lines, std::string_view suffix) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        if (l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0) {
            out.push_back(l);
        }
    }
    return out;
}

// The lines of the trace that begin with `prefix`.
inline std::vector<std::string> Starting(const std::vector<std::string>& lines, std::string_view prefix) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    }
    return out;
}

inline std::ptrdiff_t Position(const std::vector<std::string>& lines, std::string_view line) {
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : it - lines.begin();
}

inline std::size_t Count(const std::vector<std::string>& lines, std::string_view line) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

class Probe;
using Hook = std::function<void(Probe&)>;

// What a probe does besides recording its calls. Passed at construction so
// that the hooks are in place for OnCreate, which may run inside AddComponent.
struct Hooks {
    std::string label{};  // defaults to the owner's name
    Hook onCreate{}, onEnable{}, onStart{}, onUpdate{}, onLateUpdate{}, onFixedUpdate{}, onDisable{}, onDestroy{};
};

// A component that records every lifecycle call it receives.
class Probe : public Component {
public:
    explicit Probe(Hooks hooks = {}) : hooks_(std::move(hooks)) {}

    std::string Label() const { return hooks_.label.empty() ? Name() : hooks_.label; }

    void OnCreate() override { Call("OnCreate", hooks_.onCreate); }
    void OnEnable() override { Call("OnEnable", hooks_.onEnable); }
    void Start() override { Call("Start", hooks_.onStart); }
    void Update() override { Call("Update", hooks_.onUpdate); }
    void AfterUpdate() override { Call("AfterUpdate", hooks_.onLateUpdate); }
    void PhysicsStep() override { Call("PhysicsStep", hooks_.onFixedUpdate); }
    void OnDisable() override { Call("OnDisable", hooks_.onDisable); }
    void OnDestroy() override { Call("OnDestroy", hooks_.onDestroy); }

    // Targets for CallLater and listeners.
    void Ping() { Record(Label() + ".Ping"); }
    void Pong() { Record(Label() + ".Pong"); }
    void Take(int value) { Record(Label() + ".Take " + std::to_string(value)); }
    void Taste(int value) { Record(Label() + ".Taste " + std::to_string(value)); }

    int updates = 0;
    RoutineHandle handle;

private:
    void Call(const char* what, const Hook& hook) {
        if (std::string_view(what) == "Update") ++updates;
        Record(Label() + "." + what);
        if (hook) hook(*this);
    }

    Hooks hooks_;
};

// Adds an object with a probe to a scene.
inline Probe* AddProbe(Scene& scene, std::string name, SceneObject* parent = nullptr, Hooks hooks = {}) {
    return scene.CreateObject(std::move(name), parent)->AddComponent<Probe>(std::move(hooks));
}

// Records "label f<frame>" now and after each of `frames` more frames (-1: forever).
inline Routine Ticks(std::string label, int frames) {
    for (int i = 0;; ++i) {
        Record(label + Frame());
        if (i == frames) break;
        co_await NextFrame();
    }
}

}  // namespace simmer::test
