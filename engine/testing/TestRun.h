#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace simmer::testing {

// Captures every log line of a run.
class LogCapture final : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    void Write(LogLevel level, std::string_view text) override { lines.push_back({level, std::string(text)}); }
    std::vector<Line> lines;
};

// A part of the engine's frame that a run plugs in, for the tests that need it.
// The harness itself knows the core alone: PhysicsSteps, SoundMixing and
// PointerRouting (a header each beside this one) reach the layer they run, and
// InstallEngineSystems (engine/platform/EngineSystems.h) is the player's whole
// frame, which the tests of the platform and the game take.
using FrameSystem = void (*)(Engine&);

// Adds a call to the frame's input phase, after those already in it.
void AddInputStep(Engine& engine, std::function<void()> step);

// A run with headless backends, a fixed frame time of 1/60 s, a fixed seed
// and a log capture, and the systems the test asks for, installed in order;
// with none, a frame makes the core's calls only. An error line that the test
// did not announce with ExpectError fails the test when the run ends.
class TestRun {
public:
    explicit TestRun(EngineOptions options = DefaultOptions(), std::initializer_list<FrameSystem> systems = {});
    TestRun(std::initializer_list<FrameSystem> systems) : TestRun(DefaultOptions(), systems) {}
    ~TestRun();
    TestRun(const TestRun&) = delete;
    TestRun& operator=(const TestRun&) = delete;

    static EngineOptions DefaultOptions();

    Engine& engine() { return *engine_; }
    // A live scene to build into; the first one made becomes the active scene.
    Scene& NewScene(std::string name = "Test");

    void Step(int frames = 1);
    void RunFor(double seconds);
    // Steps until `predicate` holds; false if it did not within `limitSeconds`.
    bool RunUntil(const std::function<bool()>& predicate, double limitSeconds = 10);

    // True when a line with exactly this text was logged.
    bool Logged(std::string_view text) const;
    // True when a logged line contains this text.
    bool LoggedContaining(std::string_view text) const;
    std::size_t CountLogged(std::string_view text) const;
    // Position of the first line with this text after `from`, or npos.
    std::size_t IndexOf(std::string_view text, std::size_t from = 0) const;
    std::vector<std::string> Lines() const;
    // Texts of the lines logged since `from`.
    std::vector<std::string> LinesSince(std::size_t from) const;
    // Texts of the error lines logged so far, announced or not.
    std::vector<std::string> ErrorLines() const;
    std::size_t LineCount() const { return capture_.lines.size(); }
    void ClearLog() { capture_.lines.clear(); }

    // Announces an error line (exact text, or a prefix ending in '*').
    void ExpectError(std::string text) { expectedErrors_.push_back(std::move(text)); }

private:
    LogCapture capture_;
    std::unique_ptr<Engine> engine_;
    std::vector<std::string> expectedErrors_;
};

}  // namespace simmer::testing
