/*
 * Checks how sources are summed into the output, how far clips advance with game time, and how
 * sound files are read, converted or refused. The tests make clips from plain sample values or
 * from files in a temporary folder, start sources on them, and then move time on either by calling
 * the mixer directly or by stepping the run. Mixed buffers are interleaved stereo, so channel 0 of
 * frame f is at index 2 * f. A step of 1/60 s at 48000 Hz is 800 frames, which is where the
 * position figures come from.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <filesystem>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/SoundFile.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/DataTypes.h"
#include "engine/testing/SoundMixing.h"
#include "engine/testing/TestRun.h"
#include "tests/engine/audio/CutOgg.h"

namespace simmer::test {
namespace {

// Every sample has the same value, so a mixed sample tells by its size which clips went into it.
// With one channel the number of samples is also the number of frames.
AudioClip* Constant(const char* name, float value, long frames) {
    AudioClip* clip = Assets::Create<AudioClip>(name);
    clip->SetSamples(std::vector<float>(static_cast<std::size_t>(frames), value), 1);
    return clip;
}

// Each source sits on an object of its own and stays silent until Play or PlayOnce is called.
AudioSource* Source(Scene& scene, const char* name, AudioClip* clip) {
    auto* source = scene.CreateObject(name)->AddComponent<AudioSource>();
    source->clip = clip;
    return source;
}

// Mixes `frames` and hands back channel 0 of the last one.
float MixLast(int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    AudioMixer::Mix(out.data(), frames);
    // For 64 frames the buffer has 128 values and this reads index 126. At least one frame must be
    // asked for, or the index would wrap below zero.
    return out[out.size() - 2];
}

TEST(AudioMixer, SumsSourcesAndClipsTheSumAtFullScale) {
    struct Case {
        float a, b, volumeB, master;
        bool muted;
        float expected;
    };
    // The sum is limited, not each source: 0.75 + 0.75 gives 1.5 and comes out as 1, and -0.75 -
    // 0.5 gives -1.25 and comes out as -1. A source volume scales its own part only, 0.5 + 0.5 *
    // 0.5 = 0.75, while the master volume scales the whole.
    for (const Case& c : {Case{0.25f, 0.5f, 1, 1, false, 0.75f}, Case{0.75f, 0.75f, 1, 1, false, 1.0f},
                          Case{-0.75f, -0.5f, 1, 1, false, -1.0f}, Case{0.5f, 0.5f, 0.5f, 1, false, 0.75f},
                          Case{0.5f, 0.5f, 1, 0.5f, false, 0.5f}, Case{0.5f, 0.5f, 1, 1, true, 0.0f}}) {
        testing::TestRun run{testing::SoundMixing};
        Scene& scene = run.NewScene();
        // 4800 frames are far more than the 64 mixed below, so neither clip can end and change the
        // sum.
        AudioSource* a = Source(scene, "A", Constant("A", c.a, 4800));
        AudioSource* b = Source(scene, "B", Constant("B", c.b, 4800));
        b->volume = c.volumeB;
        AudioMixer::SetVolume(c.master);
        AudioMixer::SetMuted(c.muted);
        a->Play();
        b->Play();
        EXPECT_FLOAT_EQ(MixLast(64), c.expected) << c.a << " + " << c.b;
        // The source's own output data is what it played, before the player's volume.
        float own = 0;
        b->ReadSamples(&own, 1);
        // In the muted case this still expects 0.5 although the mixed output is 0.
        EXPECT_FLOAT_EQ(own, c.b * c.volumeB);
    }
}

TEST(AudioMixer, AClipEndsAfterItsFramesUnlessItLoops) {
    testing::TestRun run{testing::SoundMixing};
    Scene& scene = run.NewScene();
    // Both sources play the same clip, so the place reached has to be kept for each source and not
    // in the clip.
    AudioClip* clip = Constant("Knock", 0.5f, 100);
    AudioSource* once = Source(scene, "Once", clip);
    AudioSource* looping = Source(scene, "Looping", clip);
    looping->loop = true;
    once->Play();
    looping->Play();
    // 99 frames stop one short of the end, where both sources must still be playing and add up to
    // 1.
    std::vector<float> out(2 * 99);
    AudioMixer::Mix(out.data(), 99);
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_FLOAT_EQ(out[2 * 98], 1.0f);
    // These two frames are the clip's last, index 99, and the one after it. Only the first four
    // values of the buffer are written anew, and only those are read below.
    AudioMixer::Mix(out.data(), 2);
    // Frame 100 is the looping one's first again, and the other has nothing left.
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(looping->IsPlaying());
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    // 101 frames have been mixed and the clip has 100, so the loop stands at 1.
    EXPECT_EQ(looping->Position(), 1);
    EXPECT_EQ(AudioMixer::SoundingCount(), 1);
    looping->Stop();
    EXPECT_FALSE(looping->IsPlaying());
    EXPECT_FLOAT_EQ(MixLast(4), 0.0f);
    EXPECT_EQ(AudioMixer::SoundingCount(), 0);
}

TEST(AudioMixer, OneShotsOverlapTheClipAndEachEndOnItsOwn) {
    testing::TestRun run{testing::SoundMixing};
    Scene& scene = run.NewScene();
    AudioClip* hum = Constant("Hum", 0.125f, 48000);
    AudioClip* click = Constant("Click", 0.25f, 10);
    AudioClip* chop = Constant("Chop", 0.5f, 20);
    AudioSource* source = Source(scene, "Board", hum);
    // The hum loops beneath the one-shots, so the source itself goes on playing after both have
    // ended.
    source->loop = true;
    source->Play();
    source->PlayOnce(click);
    source->PlayOnce(chop);
    EXPECT_EQ(source->clip, hum);
    EXPECT_EQ(source->LastPlayed(), chop);
    // The count takes in the Play as well as the two one-shots, and a one-shot leaves the source's
    // clip as it was.
    EXPECT_EQ(source->PlayCount(), 3);
    std::vector<float> out(2 * 30);
    // The values 0.125, 0.25 and 0.5 give a different sum for each combination, so every check
    // shows exactly which sounds are left. The click covers frames 0 to 9 and the chop 0 to 19.
    AudioMixer::Mix(out.data(), 30);
    EXPECT_FLOAT_EQ(out[2 * 9], 0.875f);   // all three
    EXPECT_FLOAT_EQ(out[2 * 10], 0.625f);  // the click has ended
    EXPECT_FLOAT_EQ(out[2 * 20], 0.125f);  // the chop too
    EXPECT_TRUE(source->IsPlaying());
}

TEST(AudioMixer, HeadlessFramesMixTheirGameTimeAndTheRecordingKeepsIt) {
    testing::TestRun run{testing::SoundMixing};
    Scene& scene = run.NewScene();
    AudioSource* source = Source(scene, "Pot", Constant("Bubbles", 0.5f, 48000));
    // Recording starts before the source plays so that its length can be compared with the whole
    // time run.
    AudioMixer::StartRecording();
    source->Play();
    run.RunFor(0.5);
    // Thirty frames of 1/60 s: 24000 frames, fractions carried over, nothing lost.
    EXPECT_NEAR(static_cast<double>(AudioMixer::Recording().size()) / 2, 24000, 1);
    EXPECT_FLOAT_EQ(AudioMixer::Recording().back(), 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    run.RunFor(0.6);
    // 0.5 s and 0.6 s make 1.1 s, more than the one second the clip lasts.
    EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioMixer, ASwitchedOffSourceHoldsItsPlace) {
    testing::TestRun run{testing::SoundMixing};
    Scene& scene = run.NewScene();
    AudioSource* source = Source(scene, "Kettle", Constant("Whistle", 0.5f, 48000));
    source->Play();
    run.Step(10);
    const long at = source->Position();
    // Disabling is not stopping: the position must stay, and enabling must go on from it without
    // another Play.
    source->SetEnabled(false);
    run.Step(10);
    EXPECT_EQ(source->Position(), at);
    source->SetEnabled(true);
    run.Step(1);
    // Just one step's worth is added, so the ten steps spent disabled are not caught up.
    EXPECT_EQ(source->Position(), at + 800);
}

TEST(AudioMixer, WhileGameTimeStandsStillOnlyASourceThatPlaysThroughItSounds) {
    testing::TestRun run{testing::SoundMixing};
    Scene& scene = run.NewScene();
    AudioSource* sizzle = Source(scene, "Pan", Constant("Sizzle", 0.25f, 48000));
    AudioSource* click = Source(scene, "Button", Constant("Tap", 0.5f, 48000));
    // This flag is the only difference in how the two sources are set up, apart from their clips.
    click->playsWhileTimeStands = true;
    sizzle->Play();
    click->Play();
    run.Step(10);
    const long sizzled = sizzle->Position();
    const long clicked = click->Position();
    Time::SetTimeScale(0);
    run.Step(10);
    EXPECT_EQ(sizzle->Position(), sizzled);
    // Ten steps of 800 frames pass in real time although game time does not move.
    EXPECT_EQ(click->Position(), clicked + 8000);
    // With the pan included this would be 0.75. The pan must not advance in this extra frame
    // either, or the exact position checked at the end would be one too high.
    EXPECT_FLOAT_EQ(MixLast(1), 0.5f) << "only the click is heard";
    Time::SetTimeScale(1);
    run.Step(1);
    EXPECT_EQ(sizzle->Position(), sizzled + 800);
}

TEST(AudioSource, OutputDataIsTheLatestSamplesOldestFirstAndZeroOnceStopped) {
    testing::TestRun run{testing::SoundMixing};
    Scene& scene = run.NewScene();
    std::vector<float> ramp(3000);
    // Each sample differs from the others and is an exact fraction, so a shift by even one sample
    // or a reversed order would show.
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 4096;
    AudioClip* clip = Assets::Create<AudioClip>("Ramp");
    clip->SetSamples(ramp, 1);
    AudioSource* source = Source(scene, "Ramp", clip);
    source->volume = 0.5f;
    source->Play();
    std::vector<float> out(2 * 2500);
    AudioMixer::Mix(out.data(), 2500);
    std::vector<float> latest(1024);
    source->ReadSamples(latest.data(), 1024);
    // After 2500 frames the latest 1024 are samples 1476 to 2499: index 0 must be ramp[1476] and
    // index 1023 ramp[2499], both halved by the source's volume.
    for (int i : {0, 500, 1023}) EXPECT_FLOAT_EQ(latest[static_cast<std::size_t>(i)], ramp[2500 - 1024 + i] * 0.5f);
    source->Stop();
    source->ReadSamples(latest.data(), 1024);
    // The buffer still holds the earlier ramp, so zeros must really be written over it. The ramp
    // has no negative values that a maximum could miss.
    EXPECT_EQ(*std::max_element(latest.begin(), latest.end()), 0.0f);
}

// Gives each test an empty content folder with a "sounds" folder inside, since clip paths are
// relative to the content root.
class SoundFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        root = std::filesystem::temp_directory_path() / ("simmer_sounds_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "sounds");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

TEST_F(SoundFiles, ClipsOfAnotherRateOrChannelCountAreConverted) {
    struct Case {
        int rate, channels;
        int expectedChannels;
    };
    // Between them the cases raise the rate, keep it and lower it, and they bring four channels
    // down to two while mono stays mono.
    for (const Case& c : {Case{22050, 1, 1}, Case{44100, 2, 2}, Case{48000, 4, 2}, Case{96000, 1, 1}}) {
        testing::TestRun run{testing::SoundMixing};
        SoundData sound;
        sound.channels = c.channels;
        // Half a second of a 441 Hz sine on every channel.
        const int frames = c.rate / 2;
        for (int f = 0; f < frames; ++f) {
            const float v = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 441 * f / c.rate));
            for (int ch = 0; ch < c.channels; ++ch) sound.samples.push_back(v);
        }
        std::string error;
        ASSERT_TRUE(WriteSoundFile((root / "sounds/tone.wav").string(), c.rate, sound, error)) << error;
        AssetDatabase::SetContentRoot(root);
        AudioClip* clip = Assets::Create<AudioClip>("Tone");
        clip->path = "sounds/tone.wav";
        // Frames is asked first: no Prepare call comes before it, and the checks that follow look
        // at plain fields, which are right only once the file has been read.
        EXPECT_EQ(clip->Frames(), kAudioRate / 2) << c.rate;
        EXPECT_EQ(clip->channels, c.expectedChannels);
        EXPECT_NEAR(clip->length, 0.5f, 1e-4);
        // A quarter of the sine's period in: its crest, at the new rate as at the old.
        const std::size_t crest = static_cast<std::size_t>(kAudioRate / 441 / 4) * static_cast<std::size_t>(clip->channels);
        EXPECT_NEAR(clip->samples[crest], 0.5f, 0.01f) << c.rate;
    }
}

TEST_F(SoundFiles, AMissingOrCorruptFileIsReportedOnceAndTheClipKeepsItsTimeSilently) {
    {
        // The inner block closes both streams, so the files are completely written before a clip
        // reads them.
        std::ofstream corrupt(root / "sounds/broken.wav");
        corrupt << "RIFF, but nothing like a sound";
        std::ofstream(root / "sounds/cut.ogg", std::ios::binary)
            .write(reinterpret_cast<const char*>(kCutOgg), sizeof kCutOgg);
    }
    for (const char* file : {"sounds/absent.wav", "sounds/broken.wav", "sounds/cut.ogg"}) {
        testing::TestRun run{testing::SoundMixing};
        AssetDatabase::SetContentRoot(root);
        run.ExpectError("The sound '*");
        Scene& scene = run.NewScene();
        AudioClip* clip = Assets::Create<AudioClip>("Broken");
        clip->path = file;
        // No length can be had from an unreadable file, so the clip goes by this one: still
        // playing after 0.2 s, ended after 0.3 s.
        clip->length = 0.25f;
        AudioSource* source = Source(scene, "Pot", clip);
        source->Play();
        // The second start of the same clip is there to show that its file is not reported again.
        source->PlayOnce(clip);
        EXPECT_TRUE(source->IsPlaying());
        run.RunFor(0.2);
        EXPECT_TRUE(source->IsPlaying()) << file;
        run.RunFor(0.1);
        EXPECT_FALSE(source->IsPlaying()) << file;
        EXPECT_EQ(run.ErrorLines().size(), 1u) << file;
        EXPECT_NE(run.ErrorLines()[0].find(file), std::string::npos);
    }
}

// A header may claim any rate: converting from one of a few hertz to the mixer's would
// make a short file into gigabytes, so rates and lengths out of reason are refused.
TEST_F(SoundFiles, RatesAndLengthsOutOfReasonAreRefusedNamingTheFileAsClipAndAsMicrophone) {
    struct Case {
        int rate;
        int frames;
        const char* refusal;  // empty: read
    };
    // The lowest rate, 4000 Hz, is itself accepted. The length limit counts converted frames, so a
    // file with far fewer frames of its own can still be too long.
    const Case cases[] = {
        {1, 200, "its sample rate of 1 Hz is outside the 4000 to 384000 Hz a sound may have"},
        {8, 200, "its sample rate of 8 Hz is outside the 4000 to 384000 Hz a sound may have"},
        {1'000'000'000, 2000, "its sample rate of 1000000000 Hz is outside the 4000 to 384000 Hz a sound may have"},
        {44100, 4410, ""},
        {4000, 4000, ""},
        // Five minutes and a second at the lowest rate: 14,448,000 frames once converted.
        {4000, 4000 * 301, "it is too long: a sound may last 5 minutes at 48000 Hz (14400000 frames)"},
    };
    for (const Case& c : cases) {
        SoundData sound;
        sound.samples.assign(static_cast<std::size_t>(c.frames), 0.25f);
        std::string error;
        ASSERT_TRUE(WriteSoundFile((root / "sounds/odd.wav").string(), c.rate, sound, error)) << error;

        testing::TestRun run;
        AssetDatabase::SetContentRoot(root);
        const std::string refused =
            std::string("The sound 'sounds/odd.wav' of clip 'Odd' cannot be played: ") + c.refusal;
        if (*c.refusal) run.ExpectError(refused);
        AudioClip* clip = Assets::Create<AudioClip>("Odd");
        clip->path = "sounds/odd.wav";
        clip->Prepare();
        if (*c.refusal) {
            // The whole list is compared, so a second error would fail this as surely as a
            // different wording.
            EXPECT_EQ(run.ErrorLines(), std::vector<std::string>{refused}) << c.rate;
            EXPECT_TRUE(clip->samples.empty()) << c.rate;
        } else {
            EXPECT_TRUE(run.ErrorLines().empty()) << c.rate;
            // 4410 frames at 44100 Hz become 4800, and 4000 frames at 4000 Hz become 48000.
            EXPECT_EQ(clip->Frames(), std::lround(static_cast<double>(c.frames) * kAudioRate / c.rate)) << c.rate;
        }

        error.clear();
        // The negated first character is true for an empty refusal, so the feed must succeed
        // exactly where the clip could be read.
        EXPECT_EQ(Microphone::FeedFile((root / "sounds/odd.wav").string(), error), !*c.refusal) << c.rate;
        EXPECT_EQ(error, c.refusal) << c.rate;
        // The microphone converts to the same number of frames as the clip, and a refused file
        // must leave nothing queued. The exact counts also need the queue to be empty when a case
        // begins.
        EXPECT_EQ(Microphone::FeedQueued(), *c.refusal ? 0u : static_cast<std::size_t>(clip->Frames())) << c.rate;
    }
}

TEST_F(SoundFiles, AClipRecordReadsItsFileWhenItIsLoaded) {
    testing::TestRun run{testing::SoundMixing};
    // The types are registered before the text is loaded, because the record names its class only
    // as the string "AudioClip".
    RegisterCoreTypes();
    RegisterDataTypes();
    RegisterAudioTypes();
    SoundData sound;
    sound.samples.assign(4800, 0.25f);
    std::string error;
    ASSERT_TRUE(WriteSoundFile((root / "sounds/knock.wav").string(), 48000, sound, error)) << error;
    AssetDatabase::SetContentRoot(root);
    auto* knock = dynamic_cast<AudioClip*>(AssetDatabase::LoadText(
        "Knock", R"({ "class": "AudioClip", "path": "sounds/knock.wav" })", "Knock.asset.json"));
    ASSERT_NE(knock, nullptr);
    // Neither Play nor Prepare has been called, so the samples can only come from loading the
    // record.
    EXPECT_EQ(knock->samples.size(), 4800u);
    EXPECT_NEAR(knock->length, 0.1f, 1e-6);
    run.ExpectError("The sound 'sounds/gone.wav' of clip 'Gone' cannot be played: *");
    // The missing file must be reported by the load alone, without the clip ever being played.
    AssetDatabase::LoadText("Gone", R"({ "class": "AudioClip", "path": "sounds/gone.wav" })", "Gone.asset.json");
    EXPECT_EQ(run.ErrorLines().size(), 1u);
}

}  // namespace
}  // namespace simmer::test
