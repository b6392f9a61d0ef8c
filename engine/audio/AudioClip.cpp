/*
 * Fills a clip with samples, read once from its content file or handed over by code, and derives
 * its duration from them, falling back to silence of the authored length.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/audio/SoundFile.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {

void AudioClip::Describe(TypeBuilder<AudioClip>& type) {
    type.Field("path", &AudioClip::path).Field("length", &AudioClip::length);
}

void AudioClip::OnCreate() { Prepare(); }

void AudioClip::Prepare() {
    if (prepared || path.empty()) return;
    // Set before reading, so a failed file is neither retried nor reported again. An empty path
    // returns earlier and leaves the clip unprepared.
    prepared = true;
    if (!samples.empty()) return;
    const std::filesystem::path file = AssetDatabase::ContentRoot() / path;
    std::string error;
    SoundData sound;
    if (!AssetDatabase::IsInsideContent(file)) {
        error = "it is not inside the content folder";
    } else if (ReadSoundFile(file.string(), kAudioRate, sound, error)) {
        SetSamples(std::move(sound.samples), sound.channels);
        return;
    }
    // The game goes on without this sound.
    Log::Error("The sound '{0}' of clip '{1}' cannot be played: {2}", path, Name(), error);
}

long AudioClip::Frames() {
    Prepare();
    if (!samples.empty()) return static_cast<long>(samples.size()) / channels;
    return length > 0 ? std::lround(length * kAudioRate) : 0;
}

// channelCount must be at least 1. For example, 96000 samples in two channels are 48000 frames, so
// length becomes 1 second.
void AudioClip::SetSamples(std::vector<float> frames, int channelCount) {
    prepared = true;
    channels = channelCount;
    samples = std::move(frames);
    length = static_cast<float>(samples.size() / static_cast<std::size_t>(channels)) / kAudioRate;
}

}  // namespace simmer
