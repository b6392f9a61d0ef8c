#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("playOnEnable", &AudioSource::playOnEnable)
        .Field("volume", &AudioSource::volume)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::Play() {
    if (!clip) return;
    playing = true;
    position = 0;
    ++playCount;
    lastPlayed = clip;
}

void AudioSource::PlayOneShot(AudioClip* oneShot) {
    if (!oneShot) return;
    ++playCount;
    lastPlayed = oneShot;
}

void AudioSource::Stop() {
    playing = false;
    position = 0;
}

void AudioSource::Update() {
    if (!playing) return;
    position += Time::DeltaTime();
    if (!clip || clip->length <= 0) {
        if (!loop) playing = false;
        return;
    }
    if (position >= clip->length) {
        if (loop) {
            position -= clip->length;
        } else {
            playing = false;
        }
    }
}

}  // namespace simmer
