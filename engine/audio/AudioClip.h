#pragma once

#include <string>
#include <vector>

#include "engine/data/Asset.h"

namespace simmer {

template <class T>
class TypeBuilder;

// Every clip is converted to this rate when it is read, so the mixer never resamples.
inline constexpr int kAudioRate = 48000;

// A sound from the content folder, or one made in code (the microphone's recording).
class AudioClip : public Asset {
public:
    static void Describe(TypeBuilder<AudioClip>& type);

    std::string path;  // within the content folder; empty for clips made in code
    float length = 0;  // seconds; zero when unknown. Set from the file once it is read.

    // Frames at kAudioRate, interleaved when there are two channels. A clip whose file is
    // missing or unreadable has none: it is silent for `length` seconds.
    std::vector<float> samples;
    int channels = 1;

    // Reads the file once: when the clip is loaded (so a scene's sounds are ready before its
    // first frame, and validation hears of a bad file), or when a clip made in code is first
    // played. A failure is reported once; the clip is then silent.
    void Prepare();
    void OnCreate() override;
    // Frames the clip lasts: its samples, or `length` of silence when it has none.
    long Frames();
    void SetSamples(std::vector<float> frames, int channelCount);

private:
    bool prepared = false;
};

}  // namespace simmer
