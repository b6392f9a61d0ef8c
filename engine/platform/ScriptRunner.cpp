/*
 * Plays a parsed script against the running game: before each frame it feeds pointer, key and
 * phone input, or tests whether a wait is over. BeforeFrame drives a small state machine: Run
 * carries out the command at index_ and answers Hold to let a frame pass or Next to go straight on
 * to the following command. step_ counts the frames the current command has held and stage_ the
 * phases of a gesture; both restart with each command. A picture asked for in BeforeFrame is taken
 * by the AfterFrame of that frame, and ScreenshotWritten reports later how the writing went. The
 * first failure in a command ends the script through Fail.
 */
#include "engine/platform/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/VirtualPhone.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"

namespace simmer {
namespace {
using Kind = ScriptCommand::Kind;
// Added to elapsed time in the comparisons below. Six frames of 1/60 s may sum to slightly under
// 0.1, and without the tolerance a wait of 0.1 s would then last a seventh frame.
constexpr double kTimeTolerance = 1e-6;  // frame times add up in floating point

// Streams the number so that messages stay short: 10 gives "10" and 0.25 gives "0.25", where
// std::to_string would pad both to six decimals.
std::string Fixed(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
}  // namespace

ScriptRunner::ScriptRunner(std::string name, std::vector<ScriptCommand> commands, VirtualPhone& phone,
                           Screenshot screenshot, std::uint32_t seed)
    : name_(std::move(name)),
      commands_(std::move(commands)),
      phone_(phone),
      screenshot_(std::move(screenshot)),
      random_(seed) {
    // Ends as one past the last wait for a log line: with such commands at indexes 2 and 5 it
    // becomes 6, so Write stores lines until index_ reaches 6.
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        if (commands_[i].kind == ScriptCommand::Kind::WaitLog) lastWaitLog_ = i + 1;
    }
}

// Returns null with error filled when the file can't be opened or a line doesn't parse. No seed is
// passed on, so the constructor's default applies.
std::unique_ptr<ScriptRunner> ScriptRunner::Load(const std::filesystem::path& file, VirtualPhone& phone,
                                                 Screenshot screenshot, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": the script could not be read";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptCommand> commands;
    // The parser's message already carries the file name and line number, so it goes back
    // unchanged.
    if (!ScriptCommand::ParseScript(text.str(), file.string(), commands, error)) return nullptr;
    return std::make_unique<ScriptRunner>(file.string(), std::move(commands), phone, std::move(screenshot));
}

// Copies the text, as the wait may look at it frames later. Once the last log wait has been passed
// nothing will read the lines, so they are dropped instead of piling up.
void ScriptRunner::Write(LogLevel, std::string_view text) {
    if (index_ < lastWaitLog_) log_.emplace_back(text);
}

double ScriptRunner::Elapsed() const { return Time::UnscaledNow() - startTime_; }

// Setting done_ is what stops the script: BeforeFrame looks at it before the returned Progress, so
// after a Fail it doesn't matter whether Run answers Hold or Next. The message reads "NAME:LINE:
// command: message".
void ScriptRunner::Fail(const ScriptCommand& command, const std::string& message) {
    failed_ = true;
    done_ = true;
    failure_ = name_ + ":" + std::to_string(command.line) + ": " + ScriptCommand::NameOf(command.kind) + ": " + message;
}

namespace {
// Every object `path` names below `from` (or among a scene's roots), "*" matching any name.
void Collect(const Scene& scene, const SceneObject* from, std::string_view path, std::vector<SceneObject*>& found) {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const std::size_t count = from ? from->ChildCount() : scene.RootCount();
    for (std::size_t i = 0; i < count; ++i) {
        SceneObject* child = from ? from->GetChild(i) : scene.GetRoot(i);
        if (head != "*" && child->Name() != head) continue;
        if (slash == std::string_view::npos) {
            found.push_back(child);
        } else {
            Collect(scene, child, rest, found);
        }
    }
}

// Where a finger presses an object: the middle of what a laid-out object covers,
// or its world position through the primary camera.
bool PointOf(const SceneObject& object, Vec2& point) {
    if (object.transform.IsLaidOut()) {
        point = object.transform.LaidOutRect().Center();
        return true;
    }
    const Camera* camera = Camera::Primary();
    if (!camera) return false;
    point = camera->WorldToScreen(object.transform.Position());
    return true;
}

bool OnScreen(Vec2 point) {
    return point.x >= 0 && point.y >= 0 && point.x < static_cast<float>(Screen::Width()) &&
           point.y < static_cast<float>(Screen::Height());
}

// An inactive object cuts off its whole subtree, while an active one that can't be pressed still
// has its children searched. With draggedOnly only colliders count, not controls.
void CollectPressable(const SceneObject& object, bool draggedOnly, std::vector<Vec2>& points) {
    if (!object.ActiveInHierarchy()) return;
    bool pressable = false;
    for (std::size_t i = 0; i < object.ComponentCount() && !pressable; ++i) {
        const Component* c = object.GetComponentAt(i);
        if (!c->IsLive()) continue;
        if (dynamic_cast<const Collider2D*>(c)) pressable = true;
        // A control that isn't interactable leaves pressable false and the loop running, so a live
        // collider later on the same object can still qualify it.
        if (const auto* control = dynamic_cast<const Selectable*>(c); control && !draggedOnly) {
            pressable = control->interactable;
        }
    }
    Vec2 point;
    // The order matters: PointOf fills the point that OnScreen then tests, and it fails for a
    // world object when there is no primary camera.
    if (pressable && PointOf(object, point) && OnScreen(point)) points.push_back(point);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectPressable(*object.GetChild(i), draggedOnly, points);
}

}  // namespace

// Prefers the first active match across the loaded scenes, but falls back to an inactive one,
// which lets ScreenPointOf tell "is not active" from "no object". Callers must therefore check for
// activity themselves; null means that nothing matched.
SceneObject* ScriptRunner::FindLive(const std::string& path) {
    std::vector<SceneObject*> found;
    for (std::size_t s = 0; s < SceneManager::SceneCount(); ++s) Collect(*SceneManager::GetSceneAt(s), nullptr, path, found);
    for (SceneObject* object : found) {
        if (object->ActiveInHierarchy()) return object;
    }
    return found.empty() ? nullptr : found.front();
}

bool ScriptRunner::ScreenPointOf(const std::string& path, Vec2& point, std::string& error) {
    SceneObject* object = FindLive(path);
    if (!object) {
        error = "no object \"" + ScriptCommand::Excerpt(path) + "\" in the loaded scenes";
        return false;
    }
    if (!object->ActiveInHierarchy()) {
        error = "\"" + ScriptCommand::Excerpt(path) + "\" is not active";
        return false;
    }
    if (!PointOf(*object, point)) {
        error = "\"" + ScriptCommand::Excerpt(path) + "\" is in the world and no camera is on";
        return false;
    }
    return true;
}

std::vector<Vec2> ScriptRunner::PressablePoints(bool draggedOnly) {
    std::vector<Vec2> points;
    for (std::size_t s = 0; s < SceneManager::SceneCount(); ++s) {
        const Scene& scene = *SceneManager::GetSceneAt(s);
        for (std::size_t r = 0; r < scene.RootCount(); ++r) CollectPressable(*scene.GetRoot(r), draggedOnly, points);
    }
    return points;
}

// Takes two draws from random_, x before y. Changing the number or order of draws would shift the
// later random picks of a script run with the same seed.
Vec2 ScriptRunner::AnyScreenPoint() {
    std::uniform_real_distribution<float> x(0, static_cast<float>(Screen::Width() - 1));
    std::uniform_real_distribution<float> y(0, static_cast<float>(Screen::Height() - 1));
    const float px = x(random_);
    return {px, y(random_)};
}

Vec2 ScriptRunner::AnyPressable(bool draggedOnly) {
    const std::vector<Vec2> points = PressablePoints(draggedOnly);
    // Must come before the distribution is built, since size() - 1 would wrap round for an empty
    // list.
    if (points.empty()) return AnyScreenPoint();
    std::uniform_int_distribution<std::size_t> pick(0, points.size() - 1);
    return points[pick(random_)];
}

// Runs commands until one holds, so several that finish at once, such as tilts, share a frame.
// Each command's clock starts when it is first run; time by which the previous one overran is not
// carried over.
void ScriptRunner::BeforeFrame() {
    while (!done_ && index_ < commands_.size()) {
        const ScriptCommand& command = commands_[index_];
        if (!started_) {
            started_ = true;
            step_ = 0;
            stage_ = 0;
            startTime_ = Time::UnscaledNow();
        }
        const Progress progress = Run(command);
        // Has to precede the Hold test and ++index_, because Quit and a failure both end the
        // script inside Run.
        if (done_) return;
        if (progress == Progress::Hold) {
            ++step_;
            return;
        }
        ++index_;
        started_ = false;
    }
    done_ = true;
}

void ScriptRunner::AfterFrame() {
    if (pendingScreenshot_.empty()) return;
    const std::string file = std::move(pendingScreenshot_);
    // A moved-from string has no guaranteed content; clearing it makes sure the next AfterFrame
    // doesn't take the picture again.
    pendingScreenshot_.clear();
    std::string error;
    if (!screenshot_) {
        Fail(*screenshotCommand_, "this run draws nothing to take a picture of");
        return;
    }
    if (!screenshot_(file, error)) {
        Fail(*screenshotCommand_, file + ": " + error);
        return;
    }
    // Said as the picture is taken, so that the log reads the same however long the writing takes.
    writing_.push_back(screenshotCommand_);
    Log::Info("Screenshot written to {0}", file);
}

// Results are matched to commands purely by order, so they must arrive in the order the pictures
// were taken. An error can still fail a script that has already run to its end, but it doesn't
// replace an earlier failure.
void ScriptRunner::ScreenshotWritten(const std::string& file, const std::string& error) {
    if (writing_.empty()) return;
    const ScriptCommand* command = writing_.front();
    writing_.pop_front();
    if (!error.empty() && !failed_) Fail(*command, file + ": " + error);
}

// Called once per frame for a command that holds, with step_ at 0 the first time. One-off actions
// are therefore guarded by step_, and an answer of Next means the following command starts in this
// same frame.
ScriptRunner::Progress ScriptRunner::Run(const ScriptCommand& c) {
    switch (c.kind) {
        case Kind::Wait: return Elapsed() + kTimeTolerance >= c.Seconds() ? Progress::Next : Progress::Hold;

        case Kind::Press:
        case Kind::Move:
        case Kind::Release:
        case Kind::PressOn:
        case Kind::ReleaseOn: {
            // The event was sent in the previous frame. Holding for that one frame keeps a press
            // and the release after it in separate frames.
            if (step_ > 0) return Progress::Next;
            Vec2 p;
            if (c.kind == Kind::PressOn || c.kind == Kind::ReleaseOn) {
                std::string error;
                if (!ScreenPointOf(c.words[0], p, error)) {
                    Fail(c, error);
                    return Progress::Hold;
                }
            } else {
                p = {c.numbers[0], c.numbers[1]};
            }
            if (c.kind == Kind::Press || c.kind == Kind::PressOn)
                Input::PressPointer(p);
            else if (c.kind == Kind::Move)
                Input::MovePointer(p);
            else
                Input::ReleasePointer(p);
            return Progress::Hold;
        }

        case Kind::Tap:
        case Kind::TapOn:
        case Kind::TapAny: {
            if (step_ == 0) {
                std::string error;
                if (c.kind == Kind::Tap)
                    from_ = {c.numbers[0], c.numbers[1]};
                else if (c.kind == Kind::TapAny)
                    from_ = AnyPressable(false);
                else if (!ScreenPointOf(c.words[0], from_, error)) {
                    Fail(c, error);
                    return Progress::Hold;
                }
                // from_ is fixed here, so the release a frame later lands on the same spot even if
                // the object has moved or gone by then.
                Input::PressPointer(from_);
                return Progress::Hold;
            }
            if (step_ == 1) {
                Input::ReleasePointer(from_);
                return Progress::Hold;
            }
            return Progress::Next;
        }

        case Kind::Swipe:
        case Kind::Circle:
        case Kind::Drag:
        case Kind::DragAny:
        case Kind::SwipeOn: return Gesture(c);

        case Kind::WaitOn: {
            const SceneObject* object = FindLive(c.words[0]);
            // Tested before the time limit, so an object that becomes active just as the time runs
            // out still counts.
            if (object && object->ActiveInHierarchy()) return Progress::Next;
            if (Elapsed() + kTimeTolerance >= c.Seconds()) {
                Fail(c, "\"" + ScriptCommand::Excerpt(c.words[0]) + "\" was not active within " + Fixed(c.Seconds()) +
                            " s");
            }
            return Progress::Hold;
        }

        case Kind::Tilt: phone_.SetPosture({c.numbers[0], c.numbers[1], c.numbers[2]}); return Progress::Next;

        case Kind::Shake:
            // Started once, then waited out, so the next command doesn't begin until the shake is
            // over.
            if (step_ == 0) phone_.Shake();
            return Elapsed() + kTimeTolerance >= VirtualPhone::kShakeSeconds ? Progress::Next : Progress::Hold;

        case Kind::Blow:
        case Kind::Hum: {
            const float seconds = c.Seconds();
            if (step_ == 0) {
                if (c.kind == Kind::Blow) {
                    phone_.Blow(seconds);
                } else {
                    phone_.Hum(c.numbers[0], seconds);
                }
            }
            return Elapsed() + kTimeTolerance >= seconds ? Progress::Next : Progress::Hold;
        }

        case Kind::Flip:
            if (step_ == 0) phone_.Flip();
            return Elapsed() + kTimeTolerance >= VirtualPhone::kFlipSeconds ? Progress::Next : Progress::Hold;

        case Kind::Key:
            // The press always holds for a frame, so even a hold time of 0 leaves the key down for
            // one frame before the release.
            if (step_ == 0) {
                Input::SetKey(c.key, true);
                phone_.OnKey(c.key, true);
                return Progress::Hold;
            }
            if (Elapsed() + kTimeTolerance < c.Seconds()) return Progress::Hold;
            Input::SetKey(c.key, false);
            phone_.OnKey(c.key, false);
            return Progress::Next;

        case Kind::WaitLog: {
            for (std::size_t i = 0; i < log_.size(); ++i) {
                if (log_[i].find(c.words[0]) == std::string::npos) continue;
                // Drops the matching line and those before it. With lines a, b, c and a wait for
                // b, only c remains, so a second wait for b needs a new line. Lines logged before
                // the wait began count as well.
                log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                return Progress::Next;
            }
            if (Elapsed() + kTimeTolerance >= c.Seconds()) {
                Fail(c, "\"" + ScriptCommand::Excerpt(c.words[0]) + "\" was not logged within " + Fixed(c.Seconds()) +
                            " s");
            }
            return Progress::Hold;
        }

        case Kind::Screenshot:
            if (step_ > 0) return Progress::Next;
            // Only noted here; AfterFrame takes the picture once this frame has run, and the hold
            // keeps later commands out of it.
            pendingScreenshot_ = c.words[0];
            screenshotCommand_ = &c;
            return Progress::Hold;

        case Kind::Quit: done_ = true; return Progress::Hold;
    }
    return Progress::Next;
}


// Maps progress t from 0 to 1 onto the gesture's path. Swipe and circle read their own numbers;
// the others use from_ and to_, which Gesture must have set in its first step.
Vec2 ScriptRunner::GesturePoint(const ScriptCommand& c, float t) const {
    switch (c.kind) {
        case Kind::Swipe: return Vec2::Lerp({c.numbers[0], c.numbers[1]}, {c.numbers[2], c.numbers[3]}, t);
        case Kind::Circle: {
            // From the circle's rightmost point, anticlockwise unless asked otherwise (y is up).
            const float turn = 2 * 3.14159265358979f * c.numbers[3] * t * (c.clockwise ? -1.0f : 1.0f);
            // With centre (100, 100), radius 50 and one turn, t = 0.25 gives a quarter turn: (100,
            // 150) anticlockwise, (100, 50) clockwise.
            return {c.numbers[0] + c.numbers[2] * std::cos(turn), c.numbers[1] + c.numbers[2] * std::sin(turn)};
        }
        default: return Vec2::Lerp(from_, to_, t);
    }
}

// Press, move, end point and release each get frames of their own. For 0.5 s at 0.1 s a frame:
// press at 0, moves at 0.1 to 0.4 with t from 0.2 to 0.8, the end point at 0.5, release at 0.6,
// and the next command at 0.7.
ScriptRunner::Progress ScriptRunner::Gesture(const ScriptCommand& c) {
    if (step_ == 0) {
        if (c.kind == Kind::Drag) {
            std::string error;
            // Both ends are looked up once, before the press, so the drag doesn't follow objects
            // that move meanwhile, and a missing target fails before the pointer goes down.
            if (!ScreenPointOf(c.words[0], from_, error) || !ScreenPointOf(c.words[1], to_, error)) {
                Fail(c, error);
                return Progress::Hold;
            }
        } else if (c.kind == Kind::DragAny) {
            from_ = AnyPressable(true);
            to_ = AnyScreenPoint();
        } else if (c.kind == Kind::SwipeOn) {
            std::string error;
            if (!ScreenPointOf(c.words[0], from_, error)) {
                Fail(c, error);
                return Progress::Hold;
            }
            // The numbers are an offset in pixels from the object's point, and the end may lie off
            // the screen.
            to_ = from_ + Vec2(c.numbers[0], c.numbers[1]);
        }
        Input::PressPointer(GesturePoint(c, 0));
        return Progress::Hold;
    }
    switch (stage_) {
        case 0: {
            const float t = static_cast<float>(Elapsed() / c.Seconds(ScriptCommand::kDragSeconds));
            // A duration of 0 makes t infinite or not a number; the comparison is then false and
            // the gesture goes straight to its end point.
            if (t + kTimeTolerance < 1) {
                Input::MovePointer(GesturePoint(c, t));
            } else {
                // The end point in a frame of its own, so it is seen as a drag before the release.
                Input::MovePointer(GesturePoint(c, 1));
                stage_ = 1;
            }
            return Progress::Hold;
        }
        case 1:
            Input::ReleasePointer(GesturePoint(c, 1));
            stage_ = 2;
            return Progress::Hold;
        default: return Progress::Next;
    }
}

}  // namespace simmer
