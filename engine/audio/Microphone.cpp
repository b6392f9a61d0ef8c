/*
 * Records a microphone into one mono clip used as a ring, either from an SDL capture device or
 * from a virtual microphone fed with samples. Start prepares the clip, and Pump must then be
 * called as time passes: it takes what the device has queued, or draws the matching stretch of the
 * feed, and passes it to Deliver. Deliver writes the clip and moves the position. All of it shares
 * one MicrophoneState.
 */
#include "engine/audio/Microphone.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <random>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundFile.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Time.h"

namespace simmer {
namespace {

using CaptureState = Microphone::CaptureState;

// A missing device is looked for again at most this often, so a step that keeps asking
// costs nothing per frame.
constexpr double kRetrySeconds = 1.0;

struct MicrophoneState {
    bool useDevice = false;
    SDL_AudioDeviceID device = 0;
    double lastTry = -1e9;
    // What the recording is doing now; virtualAvailability is what the virtual microphone should
    // pretend, and reaches this through Start or Pump.
    CaptureState state = CaptureState::NoDevice;
    CaptureState virtualAvailability = CaptureState::Running;
    AudioClip clip;
    bool recording = false;
    bool loop = true;
    int rate = kAudioRate;
    int position = 0;
    bool delivered = false;
    // Mono samples at kAudioRate that the virtual microphone has yet to hear.
    std::deque<float> feed;
    std::vector<float> pumped;
    double owed = 0;
    // A fixed seed, so the same calls to FeedNoise queue the same noise in every run.
    std::minstd_rand noise{12345};

    void CloseDevice() {
        if (device == 0) return;
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device = 0;
    }
    ~MicrophoneState() { CloseDevice(); }
};

RunLocal<MicrophoneState> mic;

// What is left in the clip of a microphone that went away is not heard again.
void Lose(MicrophoneState& m, CaptureState why) {
    // Compared before the state is set, so that a loss is logged only when it is a change.
    if (m.state != why) Log::Info("Microphone: {0}", Microphone::StateName(why));
    m.state = why;
    std::fill(m.clip.samples.begin(), m.clip.samples.end(), 0.0f);
    m.CloseDevice();
}

bool OpenCapture(MicrophoneState& m) {
    // Set before the attempt, so that a failed one also starts the wait Start keeps between tries.
    m.lastTry = Time::UnscaledNow();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    // SDL is allowed no changes to this format, so it converts where the hardware differs and Pump
    // gets mono floats at m.rate.
    want.freq = m.rate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    SDL_AudioSpec got{};
    m.device = SDL_OpenAudioDevice(nullptr, 1, &want, &got, 0);
    if (m.device == 0) {
        // Balances the SDL_InitSubSystem above. SDL counts these calls, so an output device opened
        // elsewhere keeps its audio.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(m.device, 0);
    return true;
}

}  // namespace

const char* Microphone::StateName(CaptureState s) {
    switch (s) {
        case CaptureState::NoDevice: return "no device";
        case CaptureState::Denied: return "permission denied";
        case CaptureState::Waiting: return "waiting for the first samples";
        case CaptureState::Running: return "running";
    }
    return "?";
}

bool Microphone::UseDevice() {
    MicrophoneState& m = *mic;
    m.useDevice = true;
    if (OpenCapture(m)) {
        m.CloseDevice();  // opened again by Start; this only asks whether there is one
        return true;
    }
    m.useDevice = false;
    return false;
}

// A recording under way is not ended: the next Pump goes on filling it from the feed.
void Microphone::UseVirtual() {
    MicrophoneState& m = *mic;
    m.CloseDevice();
    m.useDevice = false;
}

// While a recording runs, the same clip is returned and the arguments are ignored. Null means that
// nothing could be started, and a caller may simply ask again.
AudioClip* Microphone::Start(bool loop, int seconds, int rate) {
    MicrophoneState& m = *mic;
    if (m.recording && (m.state == CaptureState::Waiting || m.state == CaptureState::Running)) return &m.clip;
    m.rate = std::max(rate, 1);
    m.loop = loop;
    if (m.useDevice) {
        if (m.device == 0 && Time::UnscaledNow() - m.lastTry < kRetrySeconds) return nullptr;
        if (m.device == 0 && !OpenCapture(m)) {
            m.state = CaptureState::NoDevice;
            return nullptr;
        }
    } else if (m.virtualAvailability != CaptureState::Running) {
        m.state = m.virtualAvailability;
        return nullptr;
    }
    m.clip.SetName("Microphone");
    // The clip's full length is laid out as silence at once: 2 seconds at a rate of 16000 make
    // 32000 samples. Deliver overwrites them in place.
    m.clip.SetSamples(std::vector<float>(static_cast<std::size_t>(std::max(seconds, 1) * m.rate), 0.0f), 1);
    m.recording = true;
    m.position = 0;
    m.delivered = false;
    m.owed = 0;
    m.state = CaptureState::Waiting;
    return &m.clip;
}

// The clip keeps its samples, and a state such as Denied is kept too.
void Microphone::End() {
    MicrophoneState& m = *mic;
    m.recording = false;
    m.CloseDevice();
    if (m.state == CaptureState::Waiting || m.state == CaptureState::Running) m.state = CaptureState::NoDevice;
}

bool Microphone::IsRecording() { return mic->recording; }
int Microphone::Position() { return mic->position; }
CaptureState Microphone::State() { return mic->state; }

// In a looping clip of 4 samples at position 3, 3 new samples go to places 3, 0 and 1, and the
// position ends at 2. Without looping, the first sample that no longer fits ends the recording.
void Microphone::Deliver(const float* samples, int count) {
    MicrophoneState& m = *mic;
    if (!m.recording || count <= 0) return;
    const int length = static_cast<int>(m.clip.samples.size());
    for (int i = 0; i < count; ++i) {
        if (m.position >= length) {
            if (!m.loop) {
                m.recording = false;
                break;
            }
            m.position = 0;
        }
        m.clip.samples[static_cast<std::size_t>(m.position++)] = samples[i];
    }
    // Wraps at once when the clip is just full, so that a looping recording never reports a
    // position past its last sample.
    if (m.position >= length && m.loop) m.position = 0;
    if (!m.delivered) {
        m.delivered = true;
        m.state = CaptureState::Running;
    }
}

// Without a recording nothing is drawn from the feed, so samples queued before Start wait for it.
void Microphone::Pump(float seconds) {
    MicrophoneState& m = *mic;
    if (!m.recording || seconds <= 0) return;
    if (m.useDevice) {
        if (m.device == 0 || SDL_GetAudioDeviceStatus(m.device) == SDL_AUDIO_STOPPED) {
            Lose(m, CaptureState::NoDevice);
            m.recording = false;
            return;
        }
        const Uint32 bytes = SDL_GetQueuedAudioSize(m.device);
        m.pumped.resize(bytes / sizeof(float));
        const Uint32 got = SDL_DequeueAudio(m.device, m.pumped.data(), bytes);
        Deliver(m.pumped.data(), static_cast<int>(got / sizeof(float)));
        return;
    }
    if (m.virtualAvailability != CaptureState::Running) {
        Lose(m, m.virtualAvailability);
        m.recording = false;
        return;
    }
    // The fraction of a sample is carried over. A step of 1/1024 second is 46.875 samples: 46 are
    // taken, and with the 0.875 left the next step takes 47. The small addition keeps rounding
    // from losing a sample when the sum is just short of a whole number.
    m.owed += static_cast<double>(seconds) * kAudioRate;
    const auto frames = static_cast<std::size_t>(std::floor(m.owed + 1e-6));
    m.owed -= static_cast<double>(frames);
    std::vector<float>& heard = m.pumped;
    // Where the feed runs short the rest stays silent, so the recording still advances with time.
    heard.assign(frames, 0.0f);
    const std::size_t fed = std::min(frames, m.feed.size());
    std::copy_n(m.feed.begin(), fed, heard.begin());
    m.feed.erase(m.feed.begin(), m.feed.begin() + static_cast<std::ptrdiff_t>(fed));
    // The feed is at kAudioRate, but the clip is filled at the rate Start was given.
    if (m.rate != kAudioRate) heard = Resample(heard, 1, kAudioRate, m.rate);
    Deliver(heard.data(), static_cast<int>(heard.size()));
}

void Microphone::FeedSamples(const std::vector<float>& samples) {
    mic->feed.insert(mic->feed.end(), samples.begin(), samples.end());
}

// `rms` must not be negative, or the range would be upside down. An rms of 0.1 gives samples
// between about -0.173 and 0.173.
void Microphone::FeedNoise(float seconds, float rms) {
    MicrophoneState& m = *mic;
    const auto count = static_cast<std::size_t>(std::max(0.0f, seconds) * kAudioRate);
    // Uniform noise on [-a, a] has a root mean square of a / sqrt(3).
    const float amplitude = rms * std::sqrt(3.0f);
    std::uniform_real_distribution<float> uniform(-amplitude, amplitude);
    for (std::size_t i = 0; i < count; ++i) m.feed.push_back(uniform(m.noise));
}

// `fromSeconds` sets where in the wave the tone begins: after half a second from 0, a second call
// from 0.5 goes on without a jump.
void Microphone::FeedTone(float hz, float seconds, float amplitude, double fromSeconds) {
    const auto count = static_cast<std::size_t>(std::max(0.0f, seconds) * kAudioRate);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = fromSeconds + static_cast<double>(i) / kAudioRate;
        mic->feed.push_back(amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * t)));
    }
}

// Only the first channel is queued, and nothing is when the file cannot be read.
bool Microphone::FeedFile(const std::string& file, std::string& error) {
    SoundData sound;
    if (!ReadSoundFile(file, kAudioRate, sound, error)) return false;
    std::vector<float> first(sound.samples.size() / static_cast<std::size_t>(sound.channels));
    for (std::size_t i = 0; i < first.size(); ++i) first[i] = sound.samples[i * static_cast<std::size_t>(sound.channels)];
    FeedSamples(first);
    return true;
}

std::size_t Microphone::FeedQueued() { return mic->feed.size(); }

bool Microphone::UsesDevice() { return mic->useDevice; }

// Anything but Running makes the next Pump of a virtual recording end it and wipe the clip, and
// makes Start return null.
void Microphone::SetVirtualAvailability(CaptureState state) { mic->virtualAvailability = state; }

}  // namespace simmer
