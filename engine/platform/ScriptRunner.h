#pragma once

#include <filesystem>
#include <functional>
#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/ScriptCommand.h"

namespace simmer {

class SceneObject;
class VirtualPhone;

// Plays a script in game time: before each frame it feeds that frame's
// input (pointer, keys, the phone's motion), after it takes the screenshot
// asked for. It watches the run's log for wait-log. The run ends with the
// script's end, at `quit`, or on the first failure, which names the line.
class ScriptRunner final : public LogSink {
public:
    using Screenshot = std::function<bool(const std::string& file, std::string& error)>;

    // `seed` picks what tap-any and drag-any touch, so that a run repeats exactly.
    ScriptRunner(std::string name, std::vector<ScriptCommand> commands, VirtualPhone& phone, Screenshot screenshot,
                 std::uint32_t seed = 0);
    // Null with `error` ("FILE:LINE: ...") when the file cannot be read or a line is bad.
    static std::unique_ptr<ScriptRunner> Load(const std::filesystem::path& file, VirtualPhone& phone,
                                              Screenshot screenshot, std::string& error);

    void BeforeFrame();
    void AfterFrame();
    // A screenshot taken earlier (the oldest not yet told of) has been written, or could not
    // be (`error` says why): then the run fails at the line that took it.
    void ScreenshotWritten(const std::string& file, const std::string& error);
    // Whether the frame about to run is read after it (a screenshot); a headless run draws no other.
    bool PictureWanted() const { return !pendingScreenshot_.empty(); }

    bool Done() const { return done_; }
    bool Failed() const { return failed_; }
    // "FILE:LINE: command: what went wrong".
    const std::string& Failure() const { return failure_; }

    void Write(LogLevel level, std::string_view text) override;

    // The screen point of a scene object named by path ("Canvas/NextButton", the first
    // segment a root in any loaded scene): its UI rectangle's centre, or its world
    // position through the primary camera. False with `error` when there is none.
    static bool ScreenPointOf(const std::string& path, Vec2& point, std::string& error);
    // The object a path names: of several, the first active one (a pooled copy in use).
    static SceneObject* FindLive(const std::string& path);
    // The screen points of everything a finger could press now: every active control
    // (button, slider, toggle) and collider in the loaded scenes whose point is on the
    // screen, in scene and hierarchy order. With `draggedOnly`, the colliders only.
    static std::vector<Vec2> PressablePoints(bool draggedOnly);

private:
    enum class Progress { Next, Hold };
    Progress Run(const ScriptCommand& command);
    Progress Gesture(const ScriptCommand& command);
    Vec2 GesturePoint(const ScriptCommand& command, float t) const;
    // A pressable point picked at random, or anywhere on the screen when there is none.
    Vec2 AnyPressable(bool draggedOnly);
    Vec2 AnyScreenPoint();
    void Fail(const ScriptCommand& command, const std::string& message);
    double Elapsed() const;

    std::string name_;
    std::vector<ScriptCommand> commands_;
    VirtualPhone& phone_;
    Screenshot screenshot_;
    std::minstd_rand random_;

    std::size_t index_ = 0;
    bool started_ = false;
    int step_ = 0;  // frames the current command has held
    double startTime_ = 0;
    Vec2 from_;  // resolved points of tap-on and drag
    Vec2 to_;
    int stage_ = 0;  // gestures: 0 moving, 1 at the end point, 2 released

    // The lines logged since the last wait-log matched, which the next one looks at; kept
    // only while a wait-log is still to come, so that a long play holds no more than that.
    std::deque<std::string> log_;
    std::size_t lastWaitLog_ = 0;  // one past the last wait-log command; 0: none
    std::string pendingScreenshot_;
    const ScriptCommand* screenshotCommand_ = nullptr;
    std::deque<const ScriptCommand*> writing_;  // screenshots taken and not yet written, in order

    bool done_ = false;
    bool failed_ = false;
    std::string failure_;
};

}  // namespace simmer
