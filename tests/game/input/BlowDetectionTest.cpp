#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/SoundFile.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/EngineSystems.h"
#include "engine/testing/TestRun.h"
#include "game/GameTypes.h"
#include "game/input/MicrophoneManager.h"
#include "game/objectives/BlowObjective.h"

namespace simmer::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A flame the player blows on, hearing the virtual microphone.
struct Flame {
    testing::TestRun run{InstallEngineSystems};
    Scene& scene = run.NewScene();
    SceneObject* object = scene.CreateObject("Flame");
    AudioSource* source = object->AddComponent<AudioSource>();
    MicrophoneManager* manager = object->AddComponent<MicrophoneManager>();
};

std::vector<float> Tone(double hz, float amplitude, float seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * kAudioRate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kAudioRate));
    }
    return out;
}

TEST(MicrophoneManager, BlowingEdgeCases) {
    struct Case {
        const char* what;
        std::function<void()> feed;
        int frames;
        float db;            // at the last frame; NAN: not checked
        float pitch;         // at the last frame; NAN: not checked
        int blowingFrames;   // frames that logged "Blowing"
        int firstBlowFrame;  // 1-based; 0: none
    };
    const float binHz = 48000.0f / 2048;
    const Case cases[] = {
        {"silence", [] {}, 120, -160, 0, 0, 0},
        // A steady level without a pitch: a constant reads only in bin 0, which is 0 Hz.
        {"root mean square 0.1", [] { Microphone::FeedSamples(std::vector<float>(kAudioRate * 2, 0.1f)); }, 60, 0, 0,
         56, 5},
        {"root mean square 1", [] { Microphone::FeedSamples(std::vector<float>(kAudioRate * 2, 1.0f)); }, 60, 20, 0,
         56, 5},
        {"steady noise", [] { Microphone::FeedNoise(2, 0.05f); }, 60, -6.02f, 0, 56, 5},
        // The last bin: used as it is, without refinement.
        {"a tone in the last bin", [] { Microphone::FeedSamples(Tone(1023 * 48000.0 / 2048, 0.3f, 2)); }, 60, NAN,
         1023 * binHz, 0, 0},
        {"a hum", [] { Microphone::FeedTone(440, 2, 0.07f); }, 60, NAN, NAN, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Flame f;
        c.feed();
        int blowing = 0;
        int first = 0;
        float y = f.object->transform.Position().y;
        for (int frame = 1; frame <= c.frames; ++frame) {
            const std::size_t before = f.run.LineCount();
            f.run.Step();
            const bool blew = f.run.LinesSince(before) == std::vector<std::string>{"Blowing"};
            EXPECT_TRUE(blew || f.run.LinesSince(before) == std::vector<std::string>{"Not BLowing"});
            const float rose = f.object->transform.Position().y - y;
            y = f.object->transform.Position().y;
            EXPECT_NEAR(rose, blew ? 5 * kFrame : 0, 1e-4) << frame;
            if (blew && first == 0) {
                first = frame;
                EXPECT_EQ(f.manager->blowingTime, 5);
            }
            blowing += blew ? 1 : 0;
        }
        if (!std::isnan(c.db)) {
            EXPECT_NEAR(f.manager->dbValue, c.db, 0.3f);
        }
        if (!std::isnan(c.pitch)) {
            EXPECT_NEAR(f.manager->pitchValue, c.pitch, 1e-3f);
        }
        EXPECT_EQ(blowing, c.blowingFrames);
        EXPECT_EQ(first, c.firstBlowFrame);
        EXPECT_LE(f.manager->pitchValues.size(), 51u);
    }
}

// What a microphone recording at `rate` hears, brought to the rate the game listens at.
struct Heard {
    enum class Is { Blow, Nothing, Pitch };
    const char* what;
    std::function<float(std::minstd_rand&, double t)> sample;  // t in seconds
    Is is;
    float pitch = 0;  // hertz the last frame reads; 0: none
};

float Gaussian(std::minstd_rand& random) { return std::normal_distribution<float>(0, 1)(random); }

// Loud and without a clear pitch is a blow at any loudness a microphone gives; a hum,
// however quiet, is not; noise below the floor or silence is nothing (once the level's
// filter, which starts at 0 dB, has settled).
TEST(MicrophoneManager, ABlowIsNoiseAtAnyLevelAndAHumIsNeverOne) {
    using Is = Heard::Is;
    auto tone = [](float hz, float amplitude) {
        return [hz, amplitude](std::minstd_rand&, double t) {
            return amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * t));
        };
    };
    auto white = [](float rms) { return [rms](std::minstd_rand& r, double) { return rms * Gaussian(r); }; };
    // Power falling by 6 dB an octave, as breath on a microphone has; `level` / 22.4 has about
    // unit root mean square.
    auto brown = [](float rms) {
        return [rms, level = 0.0f](std::minstd_rand& r, double) mutable {
            level = 0.999f * level + Gaussian(r);
            return rms * level / 22.4f;
        };
    };
    const Heard cases[] = {
        {"white noise at -46 dBFS", white(0.005f), Is::Blow},
        {"white noise at -26 dBFS", white(0.05f), Is::Blow},
        {"white noise at -14 dBFS", white(0.2f), Is::Blow},
        {"white noise at -9 dBFS", white(0.35f), Is::Blow},
        {"white noise at -3 dBFS", white(0.7f), Is::Blow},
        {"noise clipped at half scale",
         [](std::minstd_rand& r, double) { return std::clamp(Gaussian(r), -0.5f, 0.5f); }, Is::Blow},
        {"noise clipped at full scale",
         [](std::minstd_rand& r, double) { return std::clamp(Gaussian(r), -1.0f, 1.0f); }, Is::Blow},
        {"brown noise at -40 dBFS", brown(0.01f), Is::Blow},
        {"brown noise at -20 dBFS", brown(0.1f), Is::Blow},
        {"brown noise at -6 dBFS", brown(0.5f), Is::Blow},
        {"white noise below the floor", white(0.002f), Is::Nothing},
        {"silence", [](std::minstd_rand&, double) { return 0.0f; }, Is::Nothing},
        {"a quiet hum at 440 Hz", tone(440, 0.01f), Is::Pitch, 440},
        {"a loud hum at 440 Hz", tone(440, 0.9f), Is::Pitch, 440},
        {"a low hum at 110 Hz", tone(110, 0.05f), Is::Pitch, 110},
        {"a hum at 220 Hz", tone(220, 0.3f), Is::Pitch, 220},
        {"a whistle at 1000 Hz", tone(1000, 0.07f), Is::Pitch, 1000},
        {"a whistle at 3000 Hz", tone(3000, 0.05f), Is::Pitch, 3000},
        {"a hum over quiet noise",
         [](std::minstd_rand& r, double t) {
             return 0.1f * static_cast<float>(std::sin(2 * std::numbers::pi * 300 * t)) + 0.01f * Gaussian(r);
         },
         Is::Pitch, 300},
    };
    const float binHz = 48000.0f / 2048;
    for (const int rate : {44100, 48000}) {
        for (const Heard& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(rate) + " Hz");
            Flame f;
            std::minstd_rand random(7);
            auto sample = c.sample;  // a fresh copy of any state it keeps
            std::vector<float> recorded(static_cast<std::size_t>(rate) * 3);
            for (std::size_t i = 0; i < recorded.size(); ++i)
                recorded[i] = sample(random, static_cast<double>(i) / rate);
            Microphone::FeedSamples(rate == kAudioRate ? recorded : Resample(recorded, 1, rate, kAudioRate));
            int blowing = 0;
            int heldFrom = 0;  // the first frame of the blow that lasts to the end
            for (int frame = 1; frame <= 150; ++frame) {
                f.run.Step();
                if (f.manager->IsBlowing()) {
                    if (heldFrom == 0) heldFrom = frame;
                    ++blowing;
                } else {
                    heldFrom = 0;
                }
            }
            switch (c.is) {
                case Is::Blow: EXPECT_EQ(heldFrom, 5) << "blowing in " << blowing << " frames"; break;
                case Is::Nothing: EXPECT_EQ(heldFrom, 0) << "blowing in " << blowing << " frames"; break;
                case Is::Pitch: EXPECT_EQ(blowing, 0); break;
            }
            EXPECT_NEAR(f.manager->pitchValue, c.pitch, binHz);
        }
    }
}

TEST(MicrophoneManager, SilenceSinksTheFilterWithoutEverBlowing) {
    Flame f;
    int longest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        f.run.Step();
        longest = std::max(longest, f.manager->blowingTime);
    }
    EXPECT_EQ(f.manager->dbValue, -160);
    EXPECT_EQ(f.manager->rmsValue, 0);
    // The filter starts at 0 dB: the first four frames count as loud, the fifth no more.
    EXPECT_EQ(longest, 4);
    EXPECT_NEAR(f.manager->lowPassResults, -160 * (1 - std::pow(0.95, 120)), 0.01);
}

TEST(MicrophoneManager, OnePitchedFrameBlocksBlowingForTheHistorysLength) {
    Flame f;
    Microphone::FeedNoise(1, 0.05f);
    // Three frames' worth of tone: a pitch in the two analysed blocks that hold it whole (one
    // frame of it alone spreads too wide to stand clear of the noise).
    Microphone::FeedSamples(Tone(1000, 0.2f, 3 * kFrame));
    Microphone::FeedNoise(3, 0.05f);
    std::vector<bool> blowing;
    for (int frame = 0; frame < 200; ++frame) {
        f.run.Step();
        blowing.push_back(f.manager->IsBlowing());
    }
    // Blowing until the tone, then a gap of at least the history's 51 frames (plus the frames
    // the tone stays in the 2048 analysed samples), then blowing again.
    std::size_t stop = 0;
    while (stop < blowing.size() && (stop < 5 || blowing[stop])) ++stop;
    std::size_t again = stop;
    while (again < blowing.size() && !blowing[again]) ++again;
    ASSERT_LT(again, blowing.size());
    EXPECT_NEAR(static_cast<double>(stop), 61, 2);
    EXPECT_GE(again - stop, 51u + 5u);
    EXPECT_LE(again - stop, 51u + 5u + 4u);
}

TEST(MicrophoneManager, ASineBetweenBinsIsRefinedTowardsItsFrequency) {
    Flame f;
    const double hz = 100.3 * 48000.0 / 2048;
    Microphone::FeedSamples(Tone(hz, 0.3f, 1));
    f.run.Step(10);
    std::vector<float> spectrum(1024);
    f.source->ReadSpectrum(spectrum.data(), 1024);
    ASSERT_EQ(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin(), 100);
    const float dL = spectrum[99] / spectrum[100];
    const float dR = spectrum[101] / spectrum[100];
    EXPECT_FLOAT_EQ(f.manager->pitchValue, (100 + 0.5f * (dR * dR - dL * dL)) * 24000.0f / 1024);
    // The refinement moves the reading from the bin's centre towards the sine.
    EXPECT_GT(f.manager->pitchValue, 100 * 48000.0f / 2048);
    EXPECT_LT(f.manager->pitchValue, static_cast<float>(hz) + 5);
}

TEST(MicrophoneManager, AMicrophoneThatGoesAwayStopsTheBlowNotTheGame) {
    Flame f;
    Microphone::FeedNoise(10, 0.05f);
    f.run.Step(30);
    ASSERT_TRUE(f.manager->IsBlowing());
    Microphone::SetVirtualAvailability(Microphone::CaptureState::NoDevice);
    // What is left is silence, which the filter takes a few frames to believe.
    f.run.Step(5);
    EXPECT_FALSE(f.manager->IsBlowing());
    EXPECT_FALSE(f.source->IsPlaying());
    EXPECT_EQ(f.manager->dbValue, -160);
    // It comes back: the listener starts again by itself.
    Microphone::SetVirtualAvailability(Microphone::CaptureState::Running);
    f.run.Step(30);
    EXPECT_TRUE(f.source->IsPlaying());
    EXPECT_TRUE(f.manager->IsBlowing());
}

// The step that listened is gone: nothing records for the rest of the run, until a new
// listener starts it again. With two, it takes both to go.
TEST(MicrophoneManager, CaptureStopsWhenTheLastListenerIsDestroyed) {
    Flame f;
    SceneObject* other = f.scene.CreateObject("Candle");
    other->AddComponent<AudioSource>();
    other->AddComponent<MicrophoneManager>();
    Microphone::FeedNoise(1, 0.05f);
    f.run.Step(3);
    ASSERT_TRUE(Microphone::IsRecording());
    Destroy(f.object);
    f.run.Step(3);
    EXPECT_TRUE(Microphone::IsRecording()) << "the candle still listens";
    Destroy(other);
    f.run.Step();
    EXPECT_FALSE(Microphone::IsRecording());
    f.run.Step(30);
    EXPECT_FALSE(Microphone::IsRecording());

    SceneObject* again = f.scene.CreateObject("Again");
    again->AddComponent<AudioSource>();
    again->AddComponent<MicrophoneManager>();
    f.run.Step(2);
    EXPECT_TRUE(Microphone::IsRecording());
}

TEST(MicrophoneManager, CaptureStopsWhileTheListenerIsSwitchedOffAndStartsAgainWithIt) {
    Flame f;
    Microphone::FeedNoise(10, 0.05f);
    f.run.Step(3);
    ASSERT_TRUE(Microphone::IsRecording());
    f.object->SetActive(false);
    f.run.Step(3);
    EXPECT_FALSE(Microphone::IsRecording());
    f.object->SetActive(true);
    f.run.Step(3);
    EXPECT_TRUE(Microphone::IsRecording());
    f.manager->SetEnabled(false);
    f.run.Step();
    EXPECT_FALSE(Microphone::IsRecording());
    f.manager->SetEnabled(true);
    f.run.Step(3);
    EXPECT_TRUE(Microphone::IsRecording());
    Destroy(f.object);
    f.run.Step();
    EXPECT_FALSE(Microphone::IsRecording());
}

TEST(MicrophoneManager, TheRecordingIsNotSentToTheSpeakers) {
    Flame f;
    f.run.Step();
    EXPECT_FALSE(f.source->audible);
    EXPECT_TRUE(f.source->loop);
    EXPECT_EQ(f.source->clip->Frames(), kAudioRate);
}

TEST(BlowObjective, MovesOnByItselfAfterEnoughBlowingAndFailsOnAHum) {
    struct Case {
        const char* what;
        std::function<void()> feed;
        bool cooled;
    };
    for (const Case& c : {Case{"blowing", [] { Microphone::FeedNoise(3, 0.05f); }, true},
                          Case{"humming", [] { Microphone::FeedTone(440, 3, 0.07f); }, false},
                          Case{"blowing too briefly", [] { Microphone::FeedNoise(1, 0.05f); }, false}}) {
        SCOPED_TRACE(c.what);
        Flame f;
        SceneObject* o = f.scene.CreateObject("Cool");
        o->SetActive(false);
        auto* blow = o->AddComponent<BlowObjective>();
        blow->microphone = f.manager;
        int ready = 0;
        int automatic = 0;
        blow->OnReadyForNext.AddListener([&](Objective*) { ++ready; });
        blow->OnAutomaticallyGoToNext.AddListener([&](Objective*) { ++automatic; });
        o->SetActive(true);
        c.feed();
        f.run.RunFor(3);
        EXPECT_EQ(ready, 1);
        EXPECT_EQ(automatic, c.cooled ? 1 : 0);
        EXPECT_EQ(f.run.Logged("Cool: Cooled down"), c.cooled);
        blow->End();
        EXPECT_EQ(blow->Successful(), c.cooled);
    }
}

}  // namespace
}  // namespace simmer::test
