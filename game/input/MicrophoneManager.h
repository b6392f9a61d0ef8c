#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"

namespace simmer {

class AudioSource;

// Hears the player blowing into the microphone: loud, with no pitch in the spectrum for the
// whole of the recent history. A pitch is a peak that stands clear of the spectrum around it,
// so the test holds at any loudness: noise, however loud, white or falling towards the low
// end as breath does, has none; a hum, however quiet, has one. While a blow lasts, its scene
// object rises (a puff of steam, a flame bending away). The recording plays through the audio
// source on the same object, unheard, so that its output can be read back. Capture stops when
// the last listener is gone.
class MicrophoneManager : public Component {
public:
    static void Describe(TypeBuilder<MicrophoneManager>& type);

    static constexpr int frequency = 48000;
    static constexpr int sampleCount = 1024;
    static constexpr float refValue = 0.1f;
    // A pitch's peak is at least this many times the average of the bins nearFrom to nearTo
    // away on either side (past the window's main lobe, where a sine's own spectrum is ~90 dB
    // down and noise of any slope is not far below its peaks).
    static constexpr float clearPeakRatio = 40;
    static constexpr int nearFrom = 8;
    static constexpr int nearTo = 24;
    // Peaks are looked for from here up (117 Hz): below it lie a steady offset's lobe and the
    // low rumble of breath on the microphone; a lower hum's lobe still reaches it.
    static constexpr int lowestPitchBin = 5;
    // Below this a bin is silence, not a peak.
    static constexpr float quietestPeak = 1e-6f;
    static constexpr float alpha = 0.05f;

    int recordedLength = 50;
    int requiedBlowTime = 4;
    int clamp = 160;
    // How fast the object rises while a blow lasts, in world units (pixels) per second.
    float riseSpeed = 5;

    float rmsValue = 0;
    float dbValue = 0;
    float pitchValue = 0;
    int blowingTime = 0;
    float lowPassResults = 0;
    std::vector<float> pitchValues;

    bool IsBlowing() const { return blowingTime > requiedBlowTime; }

    void StartMicListener();
    void AnalyzeSound();
    void DeriveBlow();
    void UpdateRecords(float value, std::vector<float>& record);
    float LowPassFilter(float peakVolume);

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Whether the peak at `bin` stands clear of the bins around it.
    bool IsClearPeak(int bin) const;

    std::vector<float> samples;
    std::vector<float> spectrum;
    Ref<AudioSource> microphoneInput;
    // Recording has started; the source plays once the microphone has delivered something.
    bool waitingForSamples = false;
    bool listening = false;
    bool started = false;

    // Counts this one among the run's listeners, or no longer.
    void Listen(bool on);

    // Listeners alive in the run: the microphone records while there is one.
    static RunLocal<int> listeners;
};

}  // namespace simmer
