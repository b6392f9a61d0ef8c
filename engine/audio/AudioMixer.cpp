#include "engine/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundFile.h"
#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Time.h"

namespace simmer {
namespace {

// The device's queue is kept between these many frames: enough to ride out a slow frame,
// little enough that a sound starts soon after it is asked for.
constexpr Uint32 kQueueLow = 1024;
constexpr Uint32 kQueueTarget = 2400;

struct MixerState {
    std::vector<Ref<AudioSource>> sources;
    std::vector<float> buffer;
    std::vector<float> sourceBuffer;  // one source's share, before it is added
    double owed = 0;  // frames of time not yet mixed
    float volume = 1;
    bool muted = false;
    bool recording = false;
    std::vector<float> recorded;
    SDL_AudioDeviceID device = 0;

    ~MixerState() {
        if (device != 0) {
            SDL_CloseAudioDevice(device);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
};

RunLocal<MixerState> state;

void MixAndSend(int frames) {
    MixerState& s = *state;
    s.buffer.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
    AudioMixer::Mix(s.buffer.data(), frames);
    if (s.recording) s.recorded.insert(s.recorded.end(), s.buffer.begin(), s.buffer.end());
    if (s.device != 0) {
        SDL_QueueAudio(s.device, s.buffer.data(), static_cast<Uint32>(s.buffer.size() * sizeof(float)));
    }
}

}  // namespace

void AudioMixer::Add(AudioSource* source) {
    MixerState& s = *state;
    for (const Ref<AudioSource>& known : s.sources) {
        if (known.Get() == source) return;
    }
    s.sources.emplace_back(source);
}

int AudioMixer::SoundingCount() {
    int count = 0;
    for (const Ref<AudioSource>& source : state->sources) count += source && source->Sounding() ? 1 : 0;
    return count;
}

void AudioMixer::Mix(float* out, int frames) {
    MixerState& s = *state;
    std::fill(out, out + static_cast<std::size_t>(frames) * 2, 0.0f);
    // Sources added while mixing (none are today) would wait for the next call.
    const std::size_t count = s.sources.size();
    s.sourceBuffer.resize(static_cast<std::size_t>(frames) * 2);
    // While game time stands still (a pause) the game's sounds hold their place too.
    const bool timeStands = Time::TimeScale() == 0;
    for (std::size_t i = 0; i < count; ++i) {
        AudioSource* source = s.sources[i].Get();
        // A switched-off source holds its place until it is switched on again.
        if (!source || !source->IsLive() || (timeStands && !source->playsWhileTimeStands)) continue;
        source->MixInto(out, s.sourceBuffer.data(), frames);
    }
    std::erase_if(s.sources, [](const Ref<AudioSource>& r) { return !r || !r->Sounding(); });
    const float gain = s.muted ? 0.0f : s.volume;
    for (std::size_t i = 0; i < static_cast<std::size_t>(frames) * 2; ++i) {
        out[i] = std::clamp(out[i] * gain, -1.0f, 1.0f);
    }
}

void AudioMixer::Advance(float seconds) {
    MixerState& s = *state;
    if (seconds <= 0) return;
    s.owed += static_cast<double>(seconds) * kAudioRate;
    auto frames = static_cast<int>(std::floor(s.owed + 1e-6));
    s.owed -= frames;
    if (s.device != 0) {
        // A frame that took longer than its game time would leave the device without sound.
        const Uint32 queued = SDL_GetQueuedAudioSize(s.device) / (2 * sizeof(float));
        if (queued + static_cast<Uint32>(frames) < kQueueLow) frames = static_cast<int>(kQueueTarget - queued);
    }
    if (frames > 0) MixAndSend(frames);
}

void AudioMixer::SetVolume(float volume) { state->volume = std::clamp(volume, 0.0f, 1.0f); }
float AudioMixer::Volume() { return state->volume; }
void AudioMixer::SetMuted(bool muted) { state->muted = muted; }
bool AudioMixer::Muted() { return state->muted; }

void AudioMixer::StartRecording() {
    state->recording = true;
    state->recorded.clear();
}

const std::vector<float>& AudioMixer::Recording() { return state->recorded; }

bool AudioMixer::WriteRecording(const std::string& file, std::string& error) {
    SoundData sound;
    sound.channels = 2;
    sound.samples = state->recorded;
    return WriteSoundFile(file, kAudioRate, sound, error);
}

bool AudioMixer::OpenDevice(std::string& error) {
    MixerState& s = *state;
    if (s.device != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    // No callback: the main thread queues what it mixed, so nothing else ever touches a source.
    SDL_AudioSpec got{};
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (s.device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(s.device, 0);
    return true;
}

void AudioMixer::CloseDevice() {
    MixerState& s = *state;
    if (s.device == 0) return;
    SDL_CloseAudioDevice(s.device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.device = 0;
}

}  // namespace simmer
