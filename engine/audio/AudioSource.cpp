/*
 * Plays one main clip and a list of one-shot voices, and keeps a ring of the samples it played.
 * Play and PlayOnce only set up positions and register with the mixer; the sound is made when the
 * mixer calls MixInto, which has AddVoice advance each voice. ReadSamples and ReadSpectrum read
 * the ring that MixInto fills, so they show nothing new between mixes.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Spectrum.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("playOnEnable", &AudioSource::playOnEnable)
        .Field("volume", &AudioSource::volume)
        .Field("audible", &AudioSource::audible)
        .Field("playsWhileTimeStands", &AudioSource::playsWhileTimeStands)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

// Both are defined here because the header only declares Spectrum, and destroying the unique_ptr
// needs the whole type.
AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

// A clip that is already playing starts over rather than sounding twice; one-shots go on.
void AudioSource::Play() {
    if (!clip) return;
    clip->Prepare();
    playing = true;
    position = 0;
    ++playCount;
    lastPlayed = clip;
    AudioMixer::Add(this);
}

void AudioSource::PlayOnce(AudioClip* oneShot) {
    if (!oneShot) return;
    oneShot->Prepare();
    ++playCount;
    lastPlayed = oneShot;
    oneShots.push_back({oneShot, 0});
    AudioMixer::Add(this);
}

void AudioSource::Stop() {
    playing = false;
    position = 0;
    oneShots.clear();
    Silence();
}

void AudioSource::Silence() {
    std::fill(history.begin(), history.end(), 0.0f);
}

// Afterwards historyAt is the oldest sample's place. The ring must already have its full size,
// which MixInto sees to.
void AudioSource::Remember(float sample) {
    history[static_cast<std::size_t>(historyAt)] = sample;
    historyAt = historyAt + 1 == kHistory ? 0 : historyAt + 1;
}

namespace {

// Adds up to `frames` frames of `clip` from `at` into `out` (stereo) and returns how many it
// had; a looping voice wraps instead of running out.
long AddVoice(AudioClip& clip, long& at, bool loop, float volume, float* out, long frames) {
    const long length = clip.Frames();
    // Without this a looping clip of no length would never leave the loop below. It counts as
    // still playing; a one-shot counts as ended.
    if (length <= 0) return loop ? frames : 0;
    const std::size_t channels = static_cast<std::size_t>(clip.channels);
    const float* samples = clip.samples.empty() ? nullptr : clip.samples.data();
    long done = 0;
    while (done < frames) {
        if (at >= length) {
            if (!loop) break;
            at = 0;
        }
        // A looping clip of 100 frames at 90, asked for 30, gives a run of 10, wraps, then gives
        // 20. Without looping it returns 10, and a count below `frames` tells the caller that it
        // ended.
        const long run = std::min(frames - done, length - at);
        if (samples) {
            for (long f = 0; f < run; ++f) {
                const float* in = samples + static_cast<std::size_t>(at + f) * channels;
                float* o = out + static_cast<std::size_t>(done + f) * 2;
                o[0] += in[0] * volume;
                // The last channel is the right one in stereo and the only one in mono.
                o[1] += in[channels - 1] * volume;
            }
        }
        at += run;
        done += run;
    }
    return done;
}

}  // namespace

void AudioSource::MixInto(float* mix, float* own, int frames) {
    if (history.empty()) {
        history.assign(kHistory, 0.0f);
        historyAt = 0;
    }
    // This source's own sound first, so its output data is what it alone played.
    std::fill(own, own + static_cast<std::size_t>(frames) * 2, 0.0f);
    if (playing) {
        if (!clip) {
            playing = false;
        } else if (AddVoice(*clip, position, loop, volume, own, frames) < frames) {
            playing = false;
            position = 0;
        }
    }
    for (Voice& voice : oneShots) {
        if (AddVoice(*voice.clip, voice.position, false, volume, own, frames) < frames) voice.clip = nullptr;
    }
    std::erase_if(oneShots, [](const Voice& v) { return v.clip == nullptr; });
    for (int f = 0; f < frames; ++f) Remember(own[static_cast<std::size_t>(f) * 2]);
    if (audible) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(frames) * 2; ++i) mix[i] += own[i];
    }
    // The mixer drops a silent source, so no later mix would push the old samples out of the ring.
    if (!Sounding()) Silence();
}

void AudioSource::ReadSamples(float* out, int count) const {
    count = std::clamp(count, 0, kHistory);
    if (history.empty()) {
        std::fill(out, out + count, 0.0f);
        return;
    }
    // With historyAt at 100 and a count of 300, reading starts at 1848, takes 200 samples to the
    // end of the ring, then 100 from its start.
    int at = historyAt - count;
    if (at < 0) at += kHistory;
    for (int i = 0; i < count; ++i) {
        out[i] = history[static_cast<std::size_t>(at)];
        at = at + 1 == kHistory ? 0 : at + 1;
    }
}

void AudioSource::ReadSpectrum(float* out, int bins) {
    bins = std::clamp(bins, 1, kHistory / 2);
    if (!spectrum || spectrum->Bins() != bins) spectrum = std::make_unique<Spectrum>(bins);
    if (history.empty()) {
        std::fill(out, out + bins, 0.0f);
        return;
    }
    spectrum->ComputeRing(history.data(), kHistory, historyAt, out);
}

}  // namespace simmer
