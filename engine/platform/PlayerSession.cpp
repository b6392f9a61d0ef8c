/*
 * Carries one run of the game from opening to closing. Start opens content, display, sound and
 * play in that order, Frame repeats until it returns false, and Finish saves, reports and gives
 * the status. ending_ records why the frames stopped, and Finish turns it into that status.
 * display_ and script_ may both be null for a whole run, so the steps that use them test them
 * first. Close releases what was opened; it is reached from a failed Start, from Finish and from
 * the destructor, and does nothing once the session is closed.
 */
#include "engine/platform/PlayerSession.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <thread>

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentLoader.h"
#include "engine/data/SaveFolder.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/Monkey.h"
#include "engine/platform/PhoneOverlay.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/render/PictureFile.h"
#include "engine/render/Renderer2D.h"

namespace simmer {
namespace {

// What an unloaded scene held goes back to the system rather than staying with the process:
// the allocator keeps freed memory inside its heap, so a long run would otherwise hold what
// its largest scenes once needed.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
// The phone moves by this fixed step however long the frame really took, so a script's motions do
// not depend on the machine's speed.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// A window's frames, whether or not its display syncs.
constexpr double kFrameLength = 1.0 / 60.0;

// What Play and Validate return: kRefused when the settings or content rule a run out before it
// begins, kFailed when something went wrong otherwise.
enum Status { kPlayed = 0, kFailed = 1, kRefused = 2 };

double Now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

// Whether `file` can be written, found out without leaving a file behind or changing one.
bool CanWrite(const fs::path& file, std::string& why) {
    // The error code keeps these filesystem queries from throwing; a query that fails simply
    // counts as false.
    std::error_code error;
    const bool existed = fs::exists(file, error);
    if (existed && !fs::is_regular_file(file, error)) {
        why = "it is not a file";
        return false;
    }
    // A bare file name has no parent path and means the working folder, so the folder check is
    // skipped for it.
    if (!existed && file.has_parent_path() && !fs::is_directory(file.parent_path(), error)) {
        why = "its folder '" + file.parent_path().string() + "' does not exist";
        return false;
    }
    // Append mode matters: it creates a missing file but leaves an existing one's contents alone,
    // where plain output mode would empty it.
    if (!std::ofstream(file, std::ios::binary | std::ios::app)) {
        why = existed ? "the file cannot be written" : "no file can be made there";
        return false;
    }
    // Only a file this probe created is removed; one that was there before stays.
    if (!existed) fs::remove(file, error);
    return true;
}

}  // namespace

PlayerSession::PlayerSession(Engine& engine, Settings settings) : engine_(engine), settings_(std::move(settings)) {}

PlayerSession::~PlayerSession() { Close(); }

// Runs a step and hands its duration in seconds to the timed hook, or just runs it when no hook is
// set. The step's own result is passed through, so a timed call can stand inside a condition; a
// void step needs its own branch because its result cannot be held in a variable. As the return
// type is deduced, this definition has to come before its first use.
template <class F>
auto PlayerSession::Timed(Phase phase, F&& run) {
    if (!settings_.timed) return run();
    const auto start = Clock::now();
    if constexpr (std::is_void_v<decltype(run())>) {
        run();
        settings_.timed(phase, std::chrono::duration<double>(Clock::now() - start).count());
    } else {
        auto result = run();
        settings_.timed(phase, std::chrono::duration<double>(Clock::now() - start).count());
        return result;
    }
}

void PlayerSession::Say(const std::string& message) {
    // The first message is the one kept as the failure, since later ones often follow from it; all
    // of them go to stderr.
    if (failure_.empty()) failure_ = message;
    std::fprintf(stderr, "simmer: %s\n", message.c_str());
    if (settings_.failuresToLog) Log::Error("{0}", message);
}

int PlayerSession::Play() {
    if (const int refused = Start(); refused != kPlayed) return refused;
    while (Frame()) {
    }
    return Finish();
}

int PlayerSession::Validate() {
    // Checks content without Start: no display, sound or save folder is opened. Any number of
    // errors gives kFailed, while a missing content folder gives kRefused.
    InstallEngineSystems(engine_);
    std::string refusal;
    if (!UseContentFolder(refusal)) {
        Say(refusal);
        return kRefused;
    }
    const int errors = ContentLoader::ValidateContent();
    Log::Info("Validation found {0} error(s)", errors);
    return errors == 0 ? kPlayed : kFailed;
}

int PlayerSession::Start() {
    // Set before anything is opened, so that Close also cleans up after a start that stops
    // halfway.
    open_ = true;
    ending_ = Ending::NotEnded;
    status_ = kPlayed;
    failure_.clear();
    InstallEngineSystems(engine_);
    Screen::SetSize(settings_.screenWidth, settings_.screenHeight);
    std::string refusal;
    std::string failure;
    // The chain stops at the first step that returns false, and later steps rely on earlier ones:
    // sound looks at whether the display is a window, and the play needs the display for its
    // screenshots.
    const bool ready = Timed(Phase::OpenContent, [&] { return OpenContent(refusal); }) &&
                       Timed(Phase::OpenDisplay, [&] { return OpenDisplay(); }) &&
                       Timed(Phase::OpenSound, [&] { return OpenSound(refusal, failure); }) &&
                       Timed(Phase::OpenPlay, [&] { return OpenPlay(refusal); }) &&
                       Timed(Phase::LoadFirstScene, [&] { return LoadFirstScene(refusal); });
    if (ready) return kPlayed;
    if (!refusal.empty()) Say(refusal);
    if (!failure.empty()) Say(failure);
    Close();
    // A step tells the kind of fault by which string it fills. An unusable microphone file fills
    // refusal and gives 2; an unwritable sound file fills failure and gives 1; a display that
    // cannot open fills neither and also gives 1.
    status_ = refusal.empty() ? kFailed : kRefused;
    return status_;
}

bool PlayerSession::UseContentFolder(std::string& refusal) {
    const fs::path& content = settings_.content;
    std::error_code error;
    if (!fs::exists(content, error)) {
        refusal = "the content folder '" + content.string() + "' does not exist";
        return false;
    }
    if (!fs::is_directory(content, error)) {
        refusal = "--content '" + content.string() + "' is a file, not a folder";
        return false;
    }
    // Reached only once the folder is known to exist, so a refused folder never becomes the
    // content root.
    AssetDatabase::SetContentRoot(content);
    ContentLoader::InstallSceneSource();
    PictureFile::UseBakedFolder(settings_.rasters.string());
    return true;
}

bool PlayerSession::OpenContent(std::string& refusal) {
    if (!UseContentFolder(refusal)) return false;
    // Only a run that plays keeps progress: checking the content reads and writes no save.
    SaveFolder::Use(settings_.saveFolder);
    const fs::path& content = settings_.content;
    const std::string& persistent = settings_.persistentScene;
    // The root set by UseContentFolder is what the scene lookups below search, so these checks
    // must follow it.
    if (ContentLoader::SceneFiles().empty()) {
        refusal = "the content folder '" + content.string() + "' has no scenes (scenes/<Name>.scene.json)";
        return false;
    }
    if (!SceneManager::CanLoadScene(persistent)) {
        refusal = "the content folder '" + content.string() + "' has no " + persistent + " scene to start from";
        return false;
    }
    // The scene that holds the run together: a file that does not parse would play a blank
    // screen for good. Its fault is logged, naming the line.
    const fs::path file = content / "scenes" / (persistent + ".scene.json");
    std::string text;
    Json parsed;
    if (!ContentLoader::ReadFile(file, text)) {
        refusal = "the " + persistent + " scene '" + file.string() + "' cannot be read";
        return false;
    }
    if (!ContentLoader::ParseJson(text, "scenes/" + persistent + ".scene.json", parsed)) {
        refusal = "the " + persistent + " scene '" + file.string() + "' is not valid JSON, so nothing can start";
        return false;
    }
    const std::string& scene = settings_.scene;
    if (scene.empty()) return true;
    // An empty scene setting has already returned: the run then starts with the persistent scene
    // alone.
    if (scene == persistent) {
        refusal = "--scene " + scene + ": that is the scene that stays loaded for the whole run; name a content scene";
        return false;
    }
    if (!SceneManager::CanLoadScene(scene)) {
        refusal = "--scene " + scene + ": there is no scene of that name in '" + (content / "scenes").string() + "'";
        return false;
    }
    return true;
}

bool PlayerSession::OpenDisplay() {
    // Succeeds with display_ left null; the render hook is then never set, and the run counts as
    // headless.
    if (settings_.drawing == Drawing::Never) return true;
    Display::Settings display;
    display.logicalWidth = settings_.screenWidth;
    display.logicalHeight = settings_.screenHeight;
    display.width = settings_.width;
    display.height = settings_.height;
    if (settings_.window) {
        display_ = Display::OpenWindow(display);
        if (!display_) Log::Info("No window could be opened; running headless");
    }
    // Also the fallback when a window was asked for but could not be opened, so such a run goes on
    // off screen.
    if (!display_) display_ = Display::OpenHeadless(display);
    if (!display_) return false;  // the display has said why
    // The content's own fonts folder goes first in the list, ahead of the extra folders from the
    // settings.
    std::vector<fs::path> fonts{settings_.content / "fonts"};
    fonts.insert(fonts.end(), settings_.fonts.begin(), settings_.fonts.end());
    display_->Renderer().SetFontFolders(std::move(fonts));
    display_->Renderer().AddPass(PhoneOverlay(phone_));
    // The hook uses display_ through this session, so Close has to clear it before the display is
    // destroyed.
    engine_.renderPhase = [this] {
        // Done even on frames that are not drawn; only the drawing itself depends on
        // drawThisFrame_.
        display_->Renderer().MakeReady();
        if (!drawThisFrame_) return;
        Timed(Phase::Draw, [this] {
            display_->Renderer().DrawFrame();
            // Timed, the frame counts as drawn once the renderer has carried out every command.
            if (settings_.timed) display_->FinishDrawing();
        });
    };
    return true;
}

bool PlayerSession::OpenSound(std::string& refusal, std::string& failure) {
    // A run without any display counts as headless too, so it opens neither a sound device nor a
    // recording device.
    const bool headless = !display_ || display_->IsHeadless();
    AudioMixer::SetVolume(settings_.volume);
    if (!headless) {
        std::string why;
        soundDevice_ = AudioMixer::OpenDevice(why);
        if (!soundDevice_) Log::Info("No sound device ({0}); playing silently", why);
    }
    if (!settings_.audioOut.empty()) {
        // Found out now rather than after a whole run has been played for nothing.
        std::string why;
        if (!CanWrite(settings_.audioOut, why)) {
            failure = "cannot write the sound to '" + settings_.audioOut + "': " + why;
            return false;
        }
        // Recording starts here, before the first scene loads, and does not depend on a sound
        // device having been opened.
        AudioMixer::StartRecording();
    }
    // The microphone: a file when one is named, else the recording device in a window,
    // else a virtual one that hears what scripts blow and hum into it.
    if (!settings_.mic.empty()) {
        std::string why;
        if (!Microphone::FeedFile(settings_.mic, why)) {
            refusal = "--mic " + settings_.mic + ": " + why;
            return false;
        }
    } else if (!headless) {
        micDevice_ = Microphone::UseDevice();
        if (!micDevice_) Log::Info("No microphone; blowing is heard only from scripts");
    }
    return true;
}

bool PlayerSession::OpenPlay(std::string& refusal) {
    ScriptRunner::Screenshot screenshot;
    if (display_ && settings_.writeScreenshots) {
        screenshot = [this](const std::string& file, std::string& why) { return display_->TakeScreenshot(file, why); };
    } else {
        // With no display, or with screenshots turned off, a request reports success and writes
        // nothing, so the same script can still play through.
        screenshot = [](const std::string&, std::string&) { return true; };
    }
    // A script takes precedence: monkeySeconds is looked at only when no script is named.
    if (!settings_.script.empty()) {
        std::string error;
        script_ = ScriptRunner::Load(settings_.script, phone_, std::move(screenshot), error);
        if (!script_) {
            refusal = error;
            return false;
        }
    } else if (settings_.monkeySeconds > 0) {
        script_ = std::make_unique<ScriptRunner>(
            "monkey",
            MonkeyPlay(settings_.seed, settings_.monkeySeconds,
                       {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}),
            phone_, std::move(screenshot), settings_.seed);
    }
    // The runner receives the engine's log from here on, including what the first scene logs while
    // loading. Close must take it off again before destroying it.
    if (script_) engine_.AddLogSink(script_.get());
    if (!settings_.memoryLog.empty()) {
        memoryLog_ = std::fopen(settings_.memoryLog.c_str(), "w");
        if (!memoryLog_) {
            refusal = "cannot write the memory log '" + settings_.memoryLog.string() + "'";
            return false;
        }
    }
    const bool headless = !display_ || display_->IsHeadless();
    frameLimit_ = settings_.frames;
    // A negative frames setting means no limit was given. A headless run without a script has no
    // window to close and no play to finish, so it gets a default limit; a scripted one is bounded
    // by scriptLimit_ instead. A setting of 0 is a real limit and ends the run before its first
    // step.
    if (frameLimit_ < 0 && headless && !script_) frameLimit_ = kHeadlessFrameLimit;
    // A script that never ends (a long wait, a loop of waits) is cut off and fails.
    scriptLimit_ = script_ ? settings_.maxScriptFrames : 0;
    return true;
}

bool PlayerSession::LoadFirstScene(std::string& refusal) {
    // The persistent scene must be loaded before startScene is called, because what loads the
    // content scene is expected to live in it.
    engine_.LoadSceneNow(settings_.persistentScene);
    if (settings_.scene.empty()) return true;
    if (settings_.startScene && settings_.startScene(settings_.scene)) return true;
    refusal = "--scene " + settings_.scene + ": the " + settings_.persistentScene +
              " scene has no SceneController to load it";
    return false;
}

// Returns false so that Frame can record its reason and stop in one statement.
bool PlayerSession::End(Ending ending) {
    ending_ = ending;
    return false;
}

bool PlayerSession::Frame() {
    // Once an ending is recorded, further calls do nothing, so the first reason stands.
    if (!open_ || ending_ != Ending::NotEnded) return false;
    if (Application::IsQuitRequested()) return End(Ending::Quit);
    if (frameLimit_ >= 0 && engine_.FrameCount() >= frameLimit_) return End(Ending::FrameLimit);
    if (!Timed(Phase::ReadEvents, [this] { return ReadEvents(); })) return End(Ending::WindowClosed);
    if (script_) {
        Timed(Phase::FeedPlay, [this] { script_->BeforeFrame(); });
        // Asked before the cut-off, so a play that finishes exactly at the limit counts as ended
        // rather than cut off. No further frame is stepped once it is done.
        if (script_->Done()) return End(script_->Failed() ? Ending::PlayFailed : Ending::PlayEnded);
        if (scriptLimit_ > 0 && engine_.FrameCount() >= scriptLimit_) return End(Ending::CutOff);
    }
    // A window is drawn every frame whatever the drawing setting. Off screen, a frame is otherwise
    // drawn only when the script wants a picture or a screenshot is pending. This is settled
    // before the step because the render hook reads drawThisFrame_.
    const bool drawAll = settings_.drawing == Drawing::EveryFrame || (display_ && !display_->IsHeadless());
    drawThisFrame_ = display_ && (drawAll || (script_ && script_->PictureWanted()) || !wantedShot_.empty());
    Timed(Phase::MovePhone, [this] { phone_.Update(kFrameSeconds); });
    Timed(Phase::StepGame, [this] {
        const std::size_t scenes = SceneManager::SceneCount();
        engine_.Step();
        // Fewer scenes after the step than before means something was unloaded, which is when
        // giving memory back is worth the cost.
        if (SceneManager::SceneCount() < scenes) ReturnFreedMemory();
        SaveFolder::WritePending();
    });
    if (script_) Timed(Phase::TakePicture, [this] { script_->AfterFrame(); });
    const long frame = engine_.FrameCount();
    // With hopFrames at 600 the monkey hops after frames 600, 1200 and so on; a play from a
    // script, with monkeySeconds at zero, never hops.
    const bool hop = settings_.hopFrames > 0 && settings_.monkeySeconds > 0 && frame % settings_.hopFrames == 0;
    // Noted before a hop too, so that a long run can compare the same scene with itself.
    if (memoryLog_ && (hop || frame % settings_.memoryEveryFrames == 0)) NoteMemory();
    if (hop) Hop();
    // Taken after the step has drawn and before Present, the span in which the display can still
    // read the frame. The request is cleared whether or not it worked, so a failure is logged once
    // and not retried.
    if (!wantedShot_.empty()) {
        Timed(Phase::TakePicture, [this] {
            std::string error;
            if (display_ && !display_->TakeScreenshot(wantedShot_, error))
                Log::Error("{0}: {1}", wantedShot_.string(), error);
        });
        wantedShot_.clear();
    }
    HearScreenshots(false);
    Timed(Phase::Present, [this] {
        if (display_ && !display_->IsHeadless()) display_->Present();
    });
    HoldFrameRate();
    return true;
}

void PlayerSession::Hop() {
    // With nowhere to hop the counter stays as it is; past this point it advances even when the
    // hop is then turned down.
    if (settings_.hopScenes.empty() || !settings_.hopTo) return;
    // Picked from the seed and the hop's number alone, so that a replay hops alike.
    std::minstd_rand pick(settings_.seed * 7919u + ++hopPicks_);
    // For seed 3 and hop number 1 the generator starts from 3 * 7919 + 1 = 23758 and first yields
    // 1146822418; with four scenes that leaves remainder 2, so the third is chosen.
    const std::string& scene = settings_.hopScenes[pick() % settings_.hopScenes.size()];
    Log::Info("The monkey hops to {0}", scene);
    if (!settings_.hopTo(scene)) Log::Warning("The monkey cannot hop to {0}", scene);
}

void PlayerSession::NoteMemory() {
    long pages = 0, resident = 0;
    // The second number in statm is the resident size in pages. Where the file cannot be opened or
    // read, the log line shows 0.
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    std::string scenes;
    for (std::size_t i = 0; i < SceneManager::SceneCount(); ++i) {
        scenes += (i ? "," : "") + SceneManager::GetSceneAt(i)->Name();
    }
    // A line holds the frame number, resident kibibytes and scene names: 25600 pages of 4096 bytes
    // are logged as 102400. The dash keeps three columns when no scene is loaded.
    std::fprintf(memoryLog_, "%ld %ld %s\n", engine_.FrameCount(), resident * (sysconf(_SC_PAGESIZE) / 1024),
                 scenes.empty() ? "-" : scenes.c_str());
    // Flushed line by line, so the notes survive a run that crashes.
    std::fflush(memoryLog_);
}

void PlayerSession::TakeScreenshot(std::filesystem::path file) { wantedShot_ = std::move(file); }

Renderer2D* PlayerSession::Renderer() { return display_ ? &display_->Renderer() : nullptr; }

// Without a display there are no events to read, and the run is never ended by a closed window.
bool PlayerSession::ReadEvents() { return !display_ || display_->PumpEvents(phone_); }

void PlayerSession::HoldFrameRate() {
    if (!display_ || display_->IsHeadless() || !settings_.paced) return;
    // Zero means that no frame has been paced yet, so the schedule starts from the present moment.
    if (nextFrameAt_ == 0) nextFrameAt_ = Now();
    nextFrameAt_ += kFrameLength;
    const double now = Now();
    // A late frame moves the schedule to now instead of leaving a debt, or a long load would be
    // followed by a burst of unpaced frames. Due at 10.017 with the clock at 10.010, it sleeps 7
    // ms; with the clock at 10.050, it does not sleep and the next is due at 10.067.
    if (nextFrameAt_ < now) nextFrameAt_ = now;
    std::this_thread::sleep_for(std::chrono::duration<double>(nextFrameAt_ - now));
}

// Passes finished screenshots on to the script, or logs the failed ones when there is none. True
// only if the script went from not failed to failed during this call, so a caller that gets true
// may use script_ without testing it.
bool PlayerSession::HearScreenshots(bool wait) {
    if (!display_) return false;
    if (wait) display_->WaitForScreenshots();
    const bool failedBefore = script_ && script_->Failed();
    for (const ScreenshotWriter::Outcome& written : display_->FinishedScreenshots()) {
        if (script_) {
            script_->ScreenshotWritten(written.file.string(), written.error);
        } else if (!written.error.empty()) {
            Log::Error("{0}: {1}", written.file.string(), written.error);
        }
    }
    return script_ && script_->Failed() && !failedBefore;
}

int PlayerSession::Finish() {
    // After a failed Start or an earlier Finish this only repeats the stored status.
    if (!open_) return status_;
    // The caller stopped calling Frame by itself, which counts as a normal end.
    if (ending_ == Ending::NotEnded) End(Ending::PlayEnded);
    // However the run ended, what the game keeps between runs is written first.
    Application::OnStopping().Raise();
    SaveFolder::WritePending();
    // The run is over once its screenshots are written; one that could not be fails it.
    if (HearScreenshots(true) && ending_ != Ending::CutOff) ending_ = Ending::PlayFailed;
    int status = kPlayed;
    if (ending_ == Ending::CutOff) {
        const std::string play = settings_.script.empty() ? "--monkey: the play" : settings_.script + ": the script";
        Say(play + " did not end within " + std::to_string(scriptLimit_) + " frames (--max-frames 0 lifts the limit)");
        status = kFailed;
    } else if (ending_ == Ending::PlayFailed) {
        // PlayFailed is set only where a script exists, so script_ is not null here.
        Say(script_->Failure());
        status = kFailed;
    } else if (ending_ == Ending::FrameLimit && !script_ && settings_.frames < 0) {
        Log::Info("Headless run without a script: stopped after {0} frames", frameLimit_);
    }
    // A last note, whatever the frame number, made while Close has not yet closed the log.
    if (memoryLog_) NoteMemory();
    if (!settings_.audioOut.empty()) {
        std::string why;
        if (!AudioMixer::WriteRecording(settings_.audioOut, why)) {
            Say("cannot write the sound to '" + settings_.audioOut + "': " + why);
            // An unwritten recording fails even a play that ended well.
            status = kFailed;
        }
    }
    Close();
    status_ = status;
    return status_;
}

void PlayerSession::Close() {
    // Makes the destructor harmless after Finish or a failed Start has already closed the session.
    if (!open_) return;
    // Closed without Finish: the screenshots are still written, and a failed one said.
    if (HearScreenshots(true)) Say(script_->Failure());
    open_ = false;
    if (memoryLog_) std::fclose(memoryLog_);
    memoryLog_ = nullptr;
    // Sink first, then the runner: the engine would otherwise hold a pointer to a destroyed object
    // and log into it.
    if (script_) engine_.RemoveLogSink(script_.get());
    script_.reset();
    // Cleared before the display goes, since the hook would use a null display_ at the next
    // rendered frame.
    engine_.renderPhase = nullptr;
    display_.reset();
    // Only devices this session opened are given up, and the flags are reset so that a later Start
    // begins afresh.
    if (micDevice_) Microphone::UseVirtual();
    micDevice_ = false;
    if (soundDevice_) AudioMixer::CloseDevice();
    soundDevice_ = false;
}

}  // namespace simmer
