/*
 * Drives a simulated phone in steps of a sixtieth of a second and checks the gravity and
 * acceleration it publishes through Input, and the sound it feeds to Microphone. Each test sets up
 * held keys, a posture or a device reading, calls Update, and only then reads the results. Gravity
 * is expected to keep a length of one g while the phone tips or flips, whereas a shake shows in
 * acceleration alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Microphone.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/VirtualPhone.h"
#include "engine/testing/TestRun.h"

namespace simmer {
namespace {

// Compares axis by axis with a small tolerance, because the expected values come from square
// roots; a miss on one axis still lets the others be reported.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class VirtualPhoneTest : public ::testing::Test {
public:
    // Declared before the phone, so the engine systems are installed when the phone is built and
    // outlive it.
    testing::TestRun run{InstallEngineSystems};
    VirtualPhone phone;  // rests upright: gravity pulls along -y
};

TEST_F(VirtualPhoneTest, ArrowsTipTheUprightPhoneAndGravityStaysOneG) {
    struct Case {
        std::vector<Key> held;
        Vec3 gravity;
    };
    // A held arrow adds half a g to the resting x or y. If x and y together stay within one g, z
    // takes the rest: Up gives y = -1 + 0.5 = -0.5 and z = -sqrt(1 - 0.25). Otherwise both are
    // scaled back: Right gives (0.5, -1), whose length is sqrt(1.25), so x is about 0.447 and y
    // about -0.894.
    const Case cases[] = {
        {{}, {0, -1, 0}},
        {{Key::Right}, {0.5f / std::sqrt(1.25f), -1 / std::sqrt(1.25f), 0}},  // past one g: both shrink
        {{Key::Up}, {0, -0.5f, -std::sqrt(0.75f)}},
        {{Key::Up, Key::Left}, {-0.5f, -0.5f, -std::sqrt(0.5f)}},
        {{Key::Down}, {0, -1, 0}},  // already pointing straight down
        {{Key::Left, Key::Right}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        // The phone is shared by all the cases, so arrows left from the last one would add to this
        // one.
        phone.ReleaseArrows();
        for (Key k : c.held) phone.SetArrow(k, true);
        phone.Update(1.0f / 60);
        const Vec3 g = Input::Gravity();
        ExpectNear(g, c.gravity);
        EXPECT_NEAR(g.Length(), 1, 1e-4f);
        // Acceleration and gravity move together while the phone is still.
        EXPECT_EQ(Input::Acceleration(), g);
    }
}

TEST_F(VirtualPhoneTest, ArrowsTipFromTheHeldPostureAndLettingGoGoesBack) {
    phone.SetPosture({0, 0, -1});  // flat on the table
    phone.SetArrow(Key::Down, true);
    phone.Update(1.0f / 60);
    ExpectNear(Input::Gravity(), {0, -0.5f, -std::sqrt(0.75f)});
    EXPECT_TRUE(phone.Tilted());

    phone.SetArrow(Key::Down, false);
    phone.Update(1.0f / 60);
    ExpectNear(Input::Gravity(), {0, 0, -1});
    EXPECT_TRUE(phone.Tilted());  // flat is away from the upright rest

    phone.SetPosture(phone.Rest());
    phone.Update(1.0f / 60);
    EXPECT_FALSE(phone.Tilted());
}

TEST_F(VirtualPhoneTest, AShakeJoltsAccelerationForItsTimeOnly) {
    phone.Shake();
    float strongest = 0;
    int frames = 0;
    // The frame cap ends the loop even if the shake never does; the count check below then fails.
    while (phone.Shaking() && frames < 100) {
        phone.Update(1.0f / 60);
        strongest = std::max(strongest, std::fabs(Input::Acceleration().x));
        ExpectNear(Input::Gravity(), {0, -1, 0});
        ++frames;
    }
    // One frame of slack, since summed float steps may cross the end a frame early or late.
    EXPECT_NEAR(frames, VirtualPhone::kShakeSeconds * 60, 1);
    EXPECT_GT(strongest, 2.0f);
    phone.Update(1.0f / 60);
    EXPECT_EQ(Input::Acceleration(), Input::Gravity());
}

TEST_F(VirtualPhoneTest, ADeviceReadingMovesThePhoneUnlessAnArrowIsHeld) {
    phone.SetDeviceReading({0, 0, -1});
    // Two seconds of frames, because gravity closes in on a reading gradually.
    for (int i = 0; i < 120; ++i) phone.Update(1.0f / 60);
    ExpectNear(Input::Acceleration(), {0, 0, -1});
    ExpectNear(Input::Gravity(), {0, 0, -1});  // settled on the reading

    phone.SetDeviceReading({0.2f, 0, -1});
    phone.Update(1.0f / 60);
    // Acceleration takes the reading in one frame and unscaled: normalised, x would be about
    // 0.196.
    EXPECT_NEAR(Input::Acceleration().x, 0.2f, 1e-5f);
    EXPECT_LT(Input::Gravity().x, 0.1f);  // gravity follows slowly

    phone.SetArrow(Key::Up, true);
    phone.Update(1.0f / 60);
    // The arrow tips from the upright posture, -1 + 0.5, and not from the reading, whose y is 0.
    EXPECT_NEAR(Input::Gravity().y, -0.5f, 1e-4f);
}

TEST_F(VirtualPhoneTest, AShakeIsOnePushRightThenOneLeftAndEndsStill) {
    phone.OnKey(VirtualPhone::kShakeKey, true);
    phone.OnKey(VirtualPhone::kShakeKey, false);
    // Frames in which the push is past 0.4 g one way, then the other, collapsed into runs.
    std::vector<int> pushes;
    while (phone.Shaking()) {
        phone.Update(1.0f / 60);
        const float x = Input::Acceleration().x;
        const int side = x > 0.4f ? 1 : x < -0.4f ? -1 : 0;
        // A side is recorded only when it changes, so x values of 0.6, 0.9, 0.1, -0.7 give just 1,
        // -1.
        if (side != 0 && (pushes.empty() || pushes.back() != side)) pushes.push_back(side);
    }
    EXPECT_EQ(pushes, (std::vector<int>{1, -1}));
    phone.Update(1.0f / 60);
    EXPECT_EQ(Input::Acceleration(), Input::Gravity());
}

TEST_F(VirtualPhoneTest, AFlipTurnsThePhoneOnceThroughFaceDownAndBack) {
    struct Case {
        const char* held;
        Vec3 posture;
        float lowestY;   // the least y reading on the way, at most
        float highestY;  // the most, at least
    };
    const Case cases[] = {
        {"upright", {0, -1, 0}, -1, 0.99f},
        {"flat, face up", {0, 0, -1}, -0.99f, 0.99f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        phone.SetPosture(c.posture);
        phone.Update(1.0f / 60);
        phone.OnKey(VirtualPhone::kFlipKey, true);
        // Each extreme starts at the far end of its range, so the first frame's value can replace
        // it.
        float lowest = 1;
        float highest = -1;
        float mostFaceDown = -1;
        int frames = 0;
        const float firstY = c.posture.y;
        bool topFirst = false;
        while (phone.Flipping() && frames < 100) {
            phone.Update(1.0f / 60);
            const Vec3 g = Input::Gravity();
            EXPECT_NEAR(g.Length(), 1, 1e-4f);
            EXPECT_EQ(Input::Acceleration(), g);
            // Frames are counted after this check, so this looks at the second update, early
            // enough to show which way the turn began.
            if (frames == 1) topFirst = c.posture.z < 0 ? g.y < firstY : g.y > firstY;
            lowest = std::min(lowest, g.y);
            highest = std::max(highest, g.y);
            // Face up is z = -1, so a z near +1 means the screen points at the ground.
            mostFaceDown = std::max(mostFaceDown, g.z);
            ++frames;
        }
        phone.OnKey(VirtualPhone::kFlipKey, false);
        EXPECT_NEAR(frames, VirtualPhone::kFlipSeconds * 60, 1);
        EXPECT_TRUE(topFirst);  // lying, the top rises; upright, the face tips forward
        EXPECT_LE(lowest, c.lowestY + 1e-3f);
        EXPECT_GE(highest, c.highestY);
        EXPECT_GT(mostFaceDown, 0.99f);
        phone.Update(1.0f / 60);
        ExpectNear(Input::Gravity(), c.posture);
    }
}

TEST_F(VirtualPhoneTest, AnArrowHeldOnTipsThePhoneFurtherUpToItsLimit) {
    phone.OnKey(Key::Right, true);
    phone.Update(1.0f / 60);
    const float first = Input::Gravity().x;
    float reachedAfter = -1;
    for (int frame = 1; frame <= 180; ++frame) {
        phone.Update(1.0f / 60);
        // Keeps only the first crossing. A push of 4/3 g against one g of rest has length 5/3,
        // which makes x exactly 0.8.
        if (reachedAfter < 0 && Input::Gravity().x >= 0.8f) reachedAfter = static_cast<float>(frame) / 60;
    }
    EXPECT_NEAR(first, 0.5f / std::sqrt(1.25f), 1e-4f);
    // Past the delay, from half a g to 4/3 g of push: (4/3 - 1/2) / rate seconds more.
    EXPECT_NEAR(reachedAfter, VirtualPhone::kTipDelay + (4.0f / 3 - 0.5f) / VirtualPhone::kTipRate, 2.0f / 60);
    // The same scaling as for the small tip, with the largest push in place of half a g.
    const float limit = VirtualPhone::kMaxTip / std::sqrt(VirtualPhone::kMaxTip * VirtualPhone::kMaxTip + 1);
    EXPECT_NEAR(Input::Gravity().x, limit, 1e-4f);
    EXPECT_NEAR(Input::Gravity().Length(), 1, 1e-4f);

    phone.OnKey(Key::Right, false);
    phone.Update(1.0f / 60);
    ExpectNear(Input::Gravity(), phone.Rest());
    // Pressed again, it starts from the small tip.
    phone.OnKey(Key::Right, true);
    phone.Update(1.0f / 60);
    EXPECT_NEAR(Input::Gravity().x, first, 1e-4f);
}

TEST_F(VirtualPhoneTest, TheBlowKeyBlowsIntoTheRecordingVirtualMicrophoneWhileHeld) {
    Microphone::UseVirtual();
    // Held before anything listens, it is not kept for later.
    phone.OnKey(VirtualPhone::kBlowKey, true);
    phone.Update(1.0f / 60);
    EXPECT_EQ(Microphone::FeedQueued(), 0u);
    ASSERT_NE(Microphone::Start(true, 1, 48000), nullptr);
    for (int i = 0; i < 6; ++i) phone.Update(1.0f / 60);
    EXPECT_TRUE(phone.Blowing());
    // At 48000 samples a second, one frame of 1/60 s is 800 samples.
    EXPECT_EQ(Microphone::FeedQueued(), 6u * 800u);  // a frame of blowing per frame held
    // Moves the six queued frames, 0.1 s or 4800 samples, into the recording.
    Microphone::Pump(6.0f / 60);
    // Called again to get at the clip, whose first 4800 samples must still hold what was pumped.
    const AudioClip* heard = Microphone::Start(true, 1, 48000);
    double power = 0;
    for (int i = 0; i < 4800; ++i) power += static_cast<double>(heard->samples[i]) * heard->samples[i];
    EXPECT_NEAR(std::sqrt(power / 4800), Microphone::kBlowRms, 0.005);

    phone.OnKey(VirtualPhone::kBlowKey, false);
    phone.Update(1.0f / 60);
    EXPECT_FALSE(phone.Blowing());
    EXPECT_EQ(Microphone::FeedQueued(), 0u);
    Microphone::End();
}

}  // namespace
}  // namespace simmer
