#pragma once

#include <string>
#include <vector>

namespace simmer {

// Decoded sound: mono or stereo frames, interleaved.
struct SoundData {
    std::vector<float> samples;
    int channels = 1;
};

// Reads a WAV or Ogg Vorbis file into mono or stereo at `rate` (other rates are resampled,
// more than two channels mixed down to two). False with the reason in `error`, also for a
// file recorded below 4000 Hz or above 384000 Hz, or holding more than five minutes at 48 kHz.
bool ReadSoundFile(const std::string& file, int rate, SoundData& out, std::string& error);
// Writes 16-bit PCM WAV.
bool WriteSoundFile(const std::string& file, int rate, const SoundData& sound, std::string& error);

// Linear resampling from one rate to another; what ReadSoundFile converts with.
std::vector<float> Resample(const std::vector<float>& samples, int channels, int from, int to);

}  // namespace simmer
