#pragma once

#include <string>
#include <vector>

namespace simmer {

class AudioClip;

// Capture from the default recording device, or from a virtual microphone fed by a file or
// by script, into a looping clip. Both go through Deliver, so a game that listens cannot
// tell them apart. Capture never waits: samples taken from the device on the main thread
// once a frame (Pump) are whatever it had ready.
class Microphone {
public:
    enum class CaptureState {
        NoDevice,  // nothing to record from, or it went away
        Denied,    // the player refused the recording permission
        Waiting,   // started; no samples yet
        Running,   // samples arrive
    };

    // Starts recording into a mono clip of `seconds` at `rate`; `loop` wraps at the end
    // instead of stopping. While recording, the same clip is handed back. Null when there
    // is nothing to record from (State() says why).
    static AudioClip* Start(bool loop, int seconds, int rate);
    static void End();
    static bool IsRecording();
    // Where the next sample goes in the clip: frames written so far, wrapped when it loops.
    static int Position();
    static CaptureState State();
    static const char* StateName(CaptureState state);

    // Which microphone Start records from: the recording device (false when none could be
    // opened; the virtual one is used then) or the virtual one.
    static bool UseDevice();
    static void UseVirtual();

    // Captured samples at the clip's rate, written at the position.
    static void Deliver(const float* samples, int count);
    // Once a frame: takes what the microphone has for `seconds` and delivers it.
    static void Pump(float seconds);

    // The virtual microphone: what it hears next, queued at kAudioRate (silence once it runs out).
    static void FeedSamples(const std::vector<float>& samples);
    // How loud a blow into the virtual microphone is (root mean square): the script's
    // blow and the desktop's blow key.
    static constexpr float kBlowRms = 0.05f;
    // Whether Start records from the recording device rather than the virtual microphone.
    static bool UsesDevice();

    // Broadband noise of the given root mean square for `seconds`, as blowing sounds.
    static void FeedNoise(float seconds, float rms);
    // A sine of `hz` for `seconds`, as humming sounds, from `fromSeconds` into the hum
    // (a hum fed a frame at a time stays one unbroken sine).
    static void FeedTone(float hz, float seconds, float amplitude, double fromSeconds = 0);
    // How loud a hum into the virtual microphone is: a clear pitch at about a blow's loudness.
    static constexpr float kHumAmplitude = 0.07f;
    // A sound file's channel 0; false with the reason.
    static bool FeedFile(const std::string& file, std::string& error);
    static std::size_t FeedQueued();
    // The virtual microphone can go away or be refused, like a real one.
    static void SetVirtualAvailability(CaptureState state);
};

}  // namespace simmer
