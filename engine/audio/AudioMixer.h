#pragma once

#include <string>
#include <vector>

namespace simmer {

class AudioSource;

// Sums every sounding source into one stereo stream at kAudioRate, on the main thread, once
// a frame for that frame's length of unscaled game time. That stream goes to the output
// device when one is open and, when asked, into a recording; headless runs mix all the same,
// so what they played can be listened to afterwards.
class AudioMixer {
public:
    // Mixes `seconds` of sound (fractions of a sample carry over to the next call).
    static void Advance(float seconds);
    // Mixes exactly `frames` stereo frames into `out`, advancing every source.
    static void Mix(float* out, int frames);

    // Sources say when they start something; the mixer drops them when they fall silent.
    static void Add(AudioSource* source);
    static int SoundingCount();

    // The player's volume, 0 to 1, and mute; both leave the sources' own output data alone.
    static void SetVolume(float volume);
    static float Volume();
    static void SetMuted(bool muted);
    static bool Muted();

    // Keeps everything mixed from now on.
    static void StartRecording();
    static const std::vector<float>& Recording();
    static bool WriteRecording(const std::string& file, std::string& error);

    // Plays the mix on the default output device; false, with the reason, when there is none.
    static bool OpenDevice(std::string& error);
    static void CloseDevice();
};

}  // namespace simmer
