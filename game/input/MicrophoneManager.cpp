#include "game/input/MicrophoneManager.h"

#include <cmath>
#include <numeric>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {

void MicrophoneManager::Describe(TypeBuilder<MicrophoneManager>& type) {
    type.Field("recordedLength", &MicrophoneManager::recordedLength)
        .Field("requiedBlowTime", &MicrophoneManager::requiedBlowTime)
        .Field("clamp", &MicrophoneManager::clamp)
        .Field("riseSpeed", &MicrophoneManager::riseSpeed)
        .Method("StartMicListener", &MicrophoneManager::StartMicListener);
}

RunLocal<int> MicrophoneManager::listeners;

void MicrophoneManager::Listen(bool on) {
    if (on == listening) return;
    listening = on;
    if (on) {
        ++*listeners;
    } else if (--*listeners == 0) {
        Microphone::End();
    }
}

void MicrophoneManager::Start() {
    started = true;
    Listen(true);
    samples.assign(sampleCount, 0.0f);
    spectrum.assign(sampleCount, 0.0f);
    pitchValues.clear();
    pitchValues.reserve(static_cast<std::size_t>(recordedLength) + 1);
    microphoneInput = GetComponent<AudioSource>();
    if (AudioSource* source = microphoneInput.Get()) {
        source->loop = true;
        source->playOnEnable = false;
        // Heard back through the speakers it would feed itself.
        source->audible = false;
    } else {
        Log::Error("{0}: No audio source to play the microphone through", Name());
    }
    StartMicListener();
}

// Switched off (its object hidden, its scene going), it stops listening; the microphone
// records only while some listener is live, and this one asks again when it is back.
void MicrophoneManager::OnDisable() {
    Listen(false);
    waitingForSamples = false;
    if (AudioSource* source = microphoneInput.Get()) source->Stop();
}

void MicrophoneManager::OnDestroy() { Listen(false); }

void MicrophoneManager::StartMicListener() {
    AudioSource* source = microphoneInput.Get();
    if (!source) return;
    // Never waits here for the microphone: with none (or no permission) Start gives nothing,
    // the source stays silent, and the next frame asks again (the microphone itself
    // looks for a device at most once a second).
    AudioClip* recording = Microphone::Start(true, 1, kAudioRate);
    if (!recording) return;
    source->clip = recording;
    waitingForSamples = true;
}

void MicrophoneManager::AnalyzeSound() {
    AudioSource* source = microphoneInput.Get();
    if (!source) {
        std::fill(samples.begin(), samples.end(), 0.0f);
        std::fill(spectrum.begin(), spectrum.end(), 0.0f);
    } else {
        source->ReadSamples(samples.data(), sampleCount);
        source->ReadSpectrum(spectrum.data(), sampleCount);
    }
    float sum = 0;
    for (float s : samples) sum += s * s;
    rmsValue = std::sqrt(sum / sampleCount);
    dbValue = 20 * std::log10(rmsValue / refValue);
    // Silence is minus infinity, which the comparison below turns into the floor.
    if (!(dbValue >= static_cast<float>(-clamp))) dbValue = static_cast<float>(-clamp);

    // The strongest bin that rises above the one below it and is not below the one above:
    // the edge of a falling spectrum is no peak.
    float maxV = 0;
    int maxN = 0;
    for (int i = lowestPitchBin; i < sampleCount; ++i) {
        const float v = spectrum[static_cast<std::size_t>(i)];
        const bool rises = v > spectrum[static_cast<std::size_t>(i - 1)] &&
                           (i == sampleCount - 1 || v >= spectrum[static_cast<std::size_t>(i + 1)]);
        if (rises && v > maxV) {
            maxV = v;
            maxN = i;
        }
    }
    if (maxN > 0 && !IsClearPeak(maxN)) maxN = 0;
    float freqN = static_cast<float>(maxN);
    if (maxN > 0 && maxN < sampleCount - 1) {
        const float dL = spectrum[static_cast<std::size_t>(maxN - 1)] / spectrum[static_cast<std::size_t>(maxN)];
        const float dR = spectrum[static_cast<std::size_t>(maxN + 1)] / spectrum[static_cast<std::size_t>(maxN)];
        freqN += 0.5f * (dR * dR - dL * dL);
    }
    pitchValue = freqN * (static_cast<float>(frequency) / 2) / sampleCount;
}

bool MicrophoneManager::IsClearPeak(int bin) const {
    const float peak = spectrum[static_cast<std::size_t>(bin)];
    if (!(peak > quietestPeak)) return false;
    float sum = 0;
    int count = 0;
    for (int d = nearFrom; d <= nearTo; ++d) {
        for (const int near : {bin - d, bin + d}) {
            if (near < 0 || near >= sampleCount) continue;
            sum += spectrum[static_cast<std::size_t>(near)];
            ++count;
        }
    }
    return peak >= clearPeakRatio * sum / static_cast<float>(count);
}

// The size is tested before the push, so a recordedLength of 50 keeps 51 values, oldest first.
void MicrophoneManager::UpdateRecords(float value, std::vector<float>& record) {
    if (static_cast<int>(record.size()) > recordedLength) record.erase(record.begin());
    record.push_back(value);
}

float MicrophoneManager::LowPassFilter(float peakVolume) {
    return alpha * peakVolume + (1 - alpha) * lowPassResults;
}

void MicrophoneManager::DeriveBlow() {
    UpdateRecords(pitchValue, pitchValues);
    const float pitch = std::accumulate(pitchValues.begin(), pitchValues.end(), 0.0f) /
                        static_cast<float>(pitchValues.size());
    // Starts from 0, so frames at the floor of -160 take it through -8, -15.6, -22.8 and -29.7
    // before the fifth falls below -30. That makes four counted frames, just short of a blow with
    // the default requiedBlowTime of 4.
    lowPassResults = LowPassFilter(dbValue);
    // One pitched frame keeps the mean above 0 until it leaves the history, so a voice blocks
    // blowing for that long. The count is in frames, not seconds.
    if (pitch == 0 && lowPassResults > -30) {
        ++blowingTime;
    } else {
        blowingTime = 0;
    }
}

void MicrophoneManager::Update() {
    if (started) Listen(true);
    AudioSource* source = microphoneInput.Get();
    if (source) {
        // A microphone that went away leaves nothing to hear: the blow stops, the step goes on.
        const Microphone::CaptureState state = Microphone::State();
        const bool capturing =
            state == Microphone::CaptureState::Running || state == Microphone::CaptureState::Waiting;
        if (source->IsPlaying() && !capturing) {
            source->Stop();
            waitingForSamples = false;
        }
        if (waitingForSamples && Microphone::Position() > 0) {
            waitingForSamples = false;
            source->Play();
        }
        if (!source->IsPlaying() && !waitingForSamples) StartMicListener();
    }
    AnalyzeSound();
    DeriveBlow();
    if (IsBlowing()) {
        Transform& transform = GetTransform();
        const Vec2 at = transform.Position();
        transform.SetPosition({at.x, at.y + riseSpeed * Time::DeltaTime()});
        Log::Info("Blowing");
    } else {
        Log::Info("Not BLowing");
    }
}

}  // namespace simmer
