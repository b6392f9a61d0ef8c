#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/VirtualPhone.h"

namespace simmer {

class Display;
class Engine;
class Renderer2D;
class ScriptRunner;

// One run of the player around an engine: it opens what the frame needs (the content, the
// display, the sound, the phone and what plays it), plays frame after frame (window events,
// the script's or monkey's input, the phone's motion, the engine's step with its sound and
// drawing, the picture a script takes, the frame shown), says how the run ended, and closes
// everything it opened in one place, whichever way the run ends or is refused.
//
// The player and the benchmarks run through it alike. It registers no types: the caller does
// that before starting (RegisterGameTypes() or RegisterEngineTypes()).
class PlayerSession {
public:
    // The named phases, in the order they run: a run's start, then each frame's.
    enum class Phase {
        OpenContent,     // the content folder, its scenes, the baked pictures
        OpenDisplay,     // a window or an off-screen picture, and its fonts
        OpenSound,       // the mixer's device and recording, the microphone
        OpenPlay,        // the script or monkey that plays the run
        LoadFirstScene,  // the persistent scene, pointed at the scene to start from
        ReadEvents,      // the window's events into input and the phone
        FeedPlay,        // the script's or monkey's input for this frame
        MovePhone,       // the phone's motion into input
        StepGame,        // the engine's frame: physics, input and sound, updates, drawing
        Draw,            // the frame's picture, inside StepGame (only frames that are drawn)
        TakePicture,     // the screenshot the script (or TakeScreenshot) asked for
        Present,         // the frame shown (a window then waits, untimed, for its next frame's turn)
    };

    // Which frames are drawn. A window draws them all whatever is asked.
    enum class Drawing {
        Wanted,      // only those a screenshot reads
        EveryFrame,  // all of them
        Never,       // none: no display is opened, screenshots are skipped
    };

    // How a run ended.
    enum class Ending {
        NotEnded,
        PlayEnded,     // the script or monkey came to its end, or its `quit`
        Quit,          // the game asked to quit
        WindowClosed,  // the player closed the window
        FrameLimit,    // the run's frame limit was reached
        CutOff,        // the script had not ended within its frame limit
        PlayFailed,    // the script failed
    };

    struct Settings {
        int screenWidth = 1080;  // the logical screen
        int screenHeight = 1920;
        std::filesystem::path content;             // the content folder
        std::vector<std::filesystem::path> fonts;  // searched after the content's own fonts
        std::filesystem::path rasters;             // baked pictures; empty: none
        std::string persistentScene = "Persistent";
        std::string scene;  // the content scene to start from; empty: the one the persistent scene names
        // Points the loaded persistent scene at `scene`; false when nothing there can load it.
        std::function<bool(const std::string& scene)> startScene;

        bool window = false;  // a window when one can be opened, else off screen
        bool paced = true;    // a window's frames held to 60 a second; false: as fast as they go
        Drawing drawing = Drawing::Wanted;
        bool writeScreenshots = true;  // false: a screenshot is drawn but not written
        int width = 0;                 // the window's or picture's size; zero: the display's choice
        int height = 0;

        float volume = 1;
        std::string audioOut;  // where the run's sound is written at its end; empty: nowhere
        std::string mic;       // a sound file the microphone hears; empty: the device, or silence

        // The folder the game keeps its progress in between runs; empty: it keeps none.
        std::filesystem::path saveFolder;

        std::string script;        // a script to play; empty: none
        float monkeySeconds = 0;   // above zero (and no script): that long a random play
        std::uint32_t seed = 1;    // the monkey's play and its picks
        // A monkey's play is sent, every `hopFrames` frames, to one of `hopScenes` (picked by
        // the seed) through `hopTo`, so that a long play gets about the whole game; 0: never.
        long hopFrames = 0;
        std::vector<std::string> hopScenes;
        std::function<bool(const std::string& scene)> hopTo;
        // Every `memoryEveryFrames` frames, before each hop and at the run's end, "<frame>
        // <resident KiB> <loaded scenes, by commas>" is added to this file; empty: nowhere.
        std::filesystem::path memoryLog;
        long memoryEveryFrames = 3600;
        long frames = -1;          // stop after this many frames; below zero: no limit
        long maxScriptFrames = 0;  // a script not ended after this many frames fails; zero: no limit

        // Failures go to standard error; with this, to the log as errors too (when it is a file).
        bool failuresToLog = false;
        // Told how long each phase took, in seconds, when set (benchmarks).
        std::function<void(Phase phase, double seconds)> timed;
    };

    // A headless run with nothing playing it stops here at the latest: it cannot hang CI.
    static constexpr long kHeadlessFrameLimit = 60 * 120;

    PlayerSession(Engine& engine, Settings settings);
    ~PlayerSession();
    PlayerSession(const PlayerSession&) = delete;
    PlayerSession& operator=(const PlayerSession&) = delete;

    // Start, every frame, Finish: the run's exit status.
    int Play();
    // Loads every scene, asset and template of the content and reports every error: 0 when
    // there is none, 1 when there is one, 2 when the content folder cannot be used.
    int Validate();

    // The phases one at a time. Start opens the run: 0 when its first frame can run, else the
    // exit status (2 for a run refused before its first frame), everything closed again.
    int Start();
    // Plays one frame; false once the run has ended (and then plays none).
    bool Frame();
    // The next frame is drawn and its picture written to `file` off the frame, as a script's
    // screenshot is; a picture that cannot be taken or written is logged as an error.
    void TakeScreenshot(std::filesystem::path file);
    // Says how the run ended, writes its sound and closes everything: the exit status (again,
    // the same status, and nothing else done).
    int Finish();
    // Closes whatever is open; again, it does nothing.
    void Close();

    Ending HowItEnded() const { return ending_; }
    bool IsOpen() const { return open_; }
    // What ended the run badly, as said on standard error; empty when nothing did.
    const std::string& Failure() const { return failure_; }
    VirtualPhone& Phone() { return phone_; }
    // What the frames are drawn with; null when nothing is drawn (or the run is closed).
    Renderer2D* Renderer();

private:
    // The content folder made the run's: its scenes found by name, its baked pictures read.
    bool UseContentFolder(std::string& refusal);
    bool OpenContent(std::string& refusal);
    bool OpenDisplay();
    bool OpenSound(std::string& refusal, std::string& failure);
    bool OpenPlay(std::string& refusal);
    bool LoadFirstScene(std::string& refusal);
    bool ReadEvents();
    void HoldFrameRate();
    // Tells the script of the screenshots written since the last call; with `wait`, once every
    // one taken is. True when one that could not be written has just failed the script.
    bool HearScreenshots(bool wait);
    bool End(Ending ending);
    void Hop();
    void NoteMemory();
    void Say(const std::string& message);
    template <class F>
    auto Timed(Phase phase, F&& run);

    Engine& engine_;
    Settings settings_;
    VirtualPhone phone_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<ScriptRunner> script_;
    bool open_ = false;
    bool soundDevice_ = false;
    bool micDevice_ = false;
    std::filesystem::path wantedShot_;  // TakeScreenshot's, for the next frame
    bool drawThisFrame_ = false;
    long frameLimit_ = -1;
    long scriptLimit_ = 0;
    Ending ending_ = Ending::NotEnded;
    int status_ = 0;  // the exit status, once the run is over
    std::string failure_;
    double nextFrameAt_ = 0;  // a window's pacing, in seconds of the steady clock
    std::uint32_t hopPicks_ = 0;  // the hops made, which with the seed pick the next
    std::FILE* memoryLog_ = nullptr;
};

}  // namespace simmer
