#include "engine/audio/SoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace simmer {

std::vector<float> Resample(const std::vector<float>& samples, int channels, int from, int to) {
    if (from == to || samples.empty()) return samples;
    const std::size_t inFrames = samples.size() / static_cast<std::size_t>(channels);
    // Keeps the duration: 100 frames going from 44100 to 22050 become 50, and with a step of 2
    // output frame 10 reads input frame 20.
    const auto outFrames = static_cast<std::size_t>(std::llround(static_cast<double>(inFrames) * to / from));
    std::vector<float> out(outFrames * static_cast<std::size_t>(channels));
    const double step = static_cast<double>(from) / to;
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double at = static_cast<double>(f) * step;
        const auto i = static_cast<std::size_t>(at);
        // The last input frame has no successor and is blended with itself. Doubling two frames
        // puts output frame 3 at 1.5, which therefore repeats input frame 1.
        const std::size_t j = std::min(i + 1, inFrames - 1);
        const auto t = static_cast<float>(at - static_cast<double>(i));
        for (int c = 0; c < channels; ++c) {
            const float a = samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
            const float b = samples[j * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
            out[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = a + (b - a) * t;
        }
    }
    return out;
}

namespace {

// Rates a sound may be recorded at: converting from a few hertz would turn a
// short file into gigabytes.
constexpr int kLowestRate = 4000;
constexpr int kHighestRate = 384000;
// Frames a sound may hold, as read and once converted: five minutes at 48 kHz.
constexpr long long kMostFrames = 5LL * 60 * 48000;

constexpr const char* kTooLong = "it is too long: a sound may last 5 minutes at 48000 Hz (14400000 frames)";

}  // namespace

bool ReadSoundFile(const std::string& file, int rate, SoundData& out, std::string& error) {
    // Opening a pipe or a device would wait for a writer that may never come.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = std::filesystem::exists(file, ec) ? "it is not a file (a folder, a pipe or a device)"
                                                  : "there is no such file";
        return false;
    }
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    if (!sound) {
        error = "it cannot be read as a WAV or Ogg Vorbis sound";
        return false;
    }
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
        sf_close(sound);
        error = "it holds no sound";
        return false;
    }
    if (info.samplerate < kLowestRate || info.samplerate > kHighestRate) {
        sf_close(sound);
        error = "its sample rate of " + std::to_string(info.samplerate) + " Hz is outside the " +
                std::to_string(kLowestRate) + " to " + std::to_string(kHighestRate) + " Hz a sound may have";
        return false;
    }
    // Before and while reading: the header's count of frames may be wrong either way.
    const auto tooLong = [&](long long frames) {
        return frames > kMostFrames || (frames * rate + info.samplerate - 1) / info.samplerate > kMostFrames;
    };
    if (tooLong(info.frames)) {
        sf_close(sound);
        error = kTooLong;
        return false;
    }
    // Read a block at a time, so that what is held follows what the file really has.
    const int kept = std::min(info.channels, 2);
    const auto width = static_cast<std::size_t>(info.channels);
    constexpr sf_count_t kBlock = 4096;
    std::vector<float> block(static_cast<std::size_t>(kBlock) * width);
    std::vector<float> frames;
    sf_count_t read = 0;
    for (sf_count_t got; (got = sf_readf_float(sound, block.data(), kBlock)) > 0;) {
        read += got;
        if (tooLong(read)) break;
        if (info.channels == kept) {
            frames.insert(frames.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got) * kept);
            continue;
        }
        for (sf_count_t f = 0; f < got; ++f) {
            const float* in = &block[static_cast<std::size_t>(f) * width];
            // The first two channels keep their side, and share it with the average of the rest.
            float rest = 0;
            for (int c = 2; c < info.channels; ++c) rest += in[c];
            rest /= static_cast<float>(info.channels - 2);
            frames.push_back((in[0] + rest) / 2);
            frames.push_back((in[1] + rest) / 2);
        }
    }
    sf_close(sound);
    if (tooLong(read)) {
        error = kTooLong;
        return false;
    }
    if (read <= 0) {
        error = "it holds no sound";
        return false;
    }
    out.channels = kept;
    out.samples = Resample(frames, kept, info.samplerate, rate);
    return true;
}

bool WriteSoundFile(const std::string& file, int rate, const SoundData& sound, std::string& error) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = sound.channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) {
        error = "the file cannot be made or written";
        return false;
    }
    const auto frames = static_cast<sf_count_t>(sound.samples.size() / static_cast<std::size_t>(sound.channels));
    const sf_count_t written = sf_writef_float(out, sound.samples.data(), frames);
    sf_close(out);
    if (written != frames) {
        error = "the disk took only part of it";
        return false;
    }
    return true;
}

}  // namespace simmer
