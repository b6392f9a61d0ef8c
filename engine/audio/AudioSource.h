#pragma once

#include "engine/core/Component.h"

namespace simmer {

class AudioClip;

// Plays a clip. Without an audio device (headless runs) it keeps time as if
// it played, so game code that waits for a sound behaves the same.
class AudioSource : public Component {
public:
    static void Describe(TypeBuilder<AudioSource>& type);

    AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnEnable = false;
    float volume = 1;

    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    // Plays a clip once without changing `clip`.
    void PlayOneShot(AudioClip* oneShot);
    // How many times Play or PlayOneShot started a sound (what tests and the mixer read).
    int PlayCount() const { return playCount; }
    AudioClip* LastPlayed() const { return lastPlayed; }

    void OnEnable() override;
    void Update() override;

private:
    bool playing = false;
    float position = 0;
    int playCount = 0;
    AudioClip* lastPlayed = nullptr;
};

}  // namespace simmer
