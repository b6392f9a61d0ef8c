/*
 * Checks the states a microphone recording goes through, where it writes, and what happens when
 * the device goes away. Start hands out a clip of fixed length, the Feed calls supply sound, and
 * stepping the run moves it into the clip at 800 samples a step. The microphone is reached through
 * static functions, so each test or case makes its TestRun before using it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Microphone.h"
#include "engine/testing/SoundMixing.h"
#include "engine/testing/TestRun.h"

namespace simmer::test {
namespace {

using State = Microphone::CaptureState;

TEST(Microphone, StartsWaitingRunsOnceSamplesArriveAndLoopsOverOneSecond) {
    testing::TestRun run{testing::SoundMixing};
    EXPECT_EQ(Microphone::State(), State::NoDevice);
    AudioClip* clip = Microphone::Start(true, 1, kAudioRate);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Frames(), kAudioRate);
    EXPECT_EQ(Microphone::State(), State::Waiting);
    EXPECT_EQ(Microphone::Position(), 0);
    // Asking again while it records hands back the same recording.
    EXPECT_EQ(Microphone::Start(true, 1, kAudioRate), clip);
    Microphone::FeedSamples(std::vector<float>(100, 0.5f));
    run.Step();
    EXPECT_EQ(Microphone::State(), State::Running);
    // The position follows time and not the feed: a full step of 800 is recorded although only 100
    // samples were supplied.
    EXPECT_EQ(Microphone::Position(), 800);
    EXPECT_FLOAT_EQ(clip->samples[99], 0.5f);
    EXPECT_FLOAT_EQ(clip->samples[100], 0.0f);  // silence once the feed ran out
    run.Step(59);
    // 60 steps of 800 are 48000 samples, the clip's whole length, so the position is back at the
    // start.
    EXPECT_EQ(Microphone::Position(), 0);
    run.Step(1);
    EXPECT_EQ(Microphone::Position(), 800);
}

TEST(Microphone, AMicrophoneThatGoesAwayStopsRecordingAndIsNotHeardAgain) {
    struct Case {
        State availability;
    };
    for (const Case& c : {Case{State::NoDevice}, Case{State::Denied}}) {
        testing::TestRun run{testing::SoundMixing};
        AudioClip* clip = Microphone::Start(true, 1, kAudioRate);
        Microphone::FeedNoise(1, 0.3f);
        run.Step(5);
        // Without sound in the clip at this point, the later check for silence would prove
        // nothing.
        ASSERT_GT(*std::max_element(clip->samples.begin(), clip->samples.end()), 0.1f);
        Microphone::SetVirtualAvailability(c.availability);
        run.Step();
        EXPECT_EQ(Microphone::State(), c.availability);
        EXPECT_FALSE(Microphone::IsRecording());
        EXPECT_EQ(*std::max_element(clip->samples.begin(), clip->samples.end()), 0.0f);
        EXPECT_EQ(Microphone::Start(true, 1, kAudioRate), nullptr);
        EXPECT_TRUE(run.Logged(std::string("Microphone: ") + Microphone::StateName(c.availability)));
        Microphone::SetVirtualAvailability(State::Running);
        // The same clip is handed out again, but the state goes back to waiting because no new
        // samples have arrived.
        EXPECT_EQ(Microphone::Start(true, 1, kAudioRate), clip);
        EXPECT_EQ(Microphone::State(), State::Waiting);
    }
}

TEST(Microphone, ARecordingThatDoesNotLoopStopsWhenItIsFull) {
    testing::TestRun run{testing::SoundMixing};
    Microphone::Start(false, 1, kAudioRate);
    // 1.1 s runs past the one second the clip holds.
    run.RunFor(1.1);
    EXPECT_FALSE(Microphone::IsRecording());
}

}  // namespace
}  // namespace simmer::test
