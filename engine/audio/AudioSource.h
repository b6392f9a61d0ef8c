#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace simmer {

class AudioClip;
class Spectrum;

// Plays a clip, and any number of one-shots over it, through the mixer. Without an
// audio device (headless runs) the mixer still runs on game time, so a sound lasts as
// long as it would have played and what it played can be read back.
class AudioSource : public Component {
public:
    static void Describe(TypeBuilder<AudioSource>& type);

    // The latest samples a source keeps of what it played: a 1024-bin spectrum reads 2048.
    static constexpr int kHistory = 2048;

    AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnEnable = false;
    float volume = 1;
    // Off: mixed for its output data only, not sent to the speakers (the microphone's
    // recording, which must not be heard back).
    bool audible = true;
    // On: it goes on sounding while game time stands still (a pause's own clicks); off, it
    // holds its place until time runs again, as everything else of the game does.
    bool playsWhileTimeStands = false;

    AudioSource();
    ~AudioSource() override;

    void Play();
    void Stop();
    // The clip (not the one-shots) is playing.
    bool IsPlaying() const { return playing; }
    // Plays a clip once without changing `clip`; several may sound at once.
    void PlayOnce(AudioClip* oneShot);
    // How many times Play or PlayOnce started a sound (what tests read).
    int PlayCount() const { return playCount; }
    AudioClip* LastPlayed() const { return lastPlayed; }
    // Frame of `clip` the source is at.
    long Position() const { return position; }

    // The latest `count` (at most kHistory) samples of channel 0 the source played, after its
    // volume, oldest first; zeros where it played nothing (it has stopped, or not started yet).
    void ReadSamples(float* out, int count) const;
    // The spectrum of channel 0 over the latest 2 x `bins` samples (engine/audio/Spectrum.h has
    // its scale). `bins` is at most kHistory / 2.
    void ReadSpectrum(float* out, int bins);

    // The mixer's side: mixes `frames` stereo frames of this source into `own` (room for as
    // many), adds them to `mix` when audible, and advances its clip and one-shots.
    void MixInto(float* mix, float* own, int frames);
    // Whether the mixer still has anything to play of it.
    bool Sounding() const { return playing || !oneShots.empty(); }

    void OnEnable() override;

private:
    struct Voice {
        AudioClip* clip;
        long position;
    };
    void Remember(float sample);
    void Silence();

    bool playing = false;
    long position = 0;
    int playCount = 0;
    AudioClip* lastPlayed = nullptr;
    std::vector<Voice> oneShots;
    std::vector<float> history;  // ring of kHistory, made on first use
    int historyAt = 0;
    std::unique_ptr<Spectrum> spectrum;
};

}  // namespace simmer
