#include <gtest/gtest.h>

#include "engine/platform/VirtualPhone.h"
#include "engine/testing/TestRun.h"

namespace simmer {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class VirtualPhoneTest : public ::testing::Test {
public:
    testing::TestRun run;
    VirtualPhone phone;  // rests upright: gravity pulls along -y
};

TEST_F(VirtualPhoneTest, ArrowsTipTheUprightPhoneAndGravityStaysOneG) {
    struct Case {
        std::vector<Key> held;
        Vec3 gravity;
    };
    const Case cases[] = {
        {{}, {0, -1, 0}},
        {{Key::Right}, {0.5f / std::sqrt(1.25f), -1 / std::sqrt(1.25f), 0}},  // past one g: both shrink
        {{Key::Up}, {0, -0.5f, -std::sqrt(0.75f)}},
        {{Key::Up, Key::Left}, {-0.5f, -0.5f, -std::sqrt(0.5f)}},
        {{Key::Down}, {0, -1, 0}},  // already pointing straight down
        {{Key::Left, Key::Right}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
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
    while (phone.Shaking() && frames < 100) {
        phone.Update(1.0f / 60);
        strongest = std::max(strongest, std::fabs(Input::Acceleration().x));
        ExpectNear(Input::Gravity(), {0, -1, 0});
        ++frames;
    }
    EXPECT_NEAR(frames, VirtualPhone::kShakeSeconds * 60, 1);
    EXPECT_GT(strongest, 2.0f);
    phone.Update(1.0f / 60);
    EXPECT_EQ(Input::Acceleration(), Input::Gravity());
}

TEST_F(VirtualPhoneTest, ADeviceReadingMovesThePhoneUnlessAnArrowIsHeld) {
    phone.SetDeviceReading({0, 0, -1});
    for (int i = 0; i < 120; ++i) phone.Update(1.0f / 60);
    ExpectNear(Input::Acceleration(), {0, 0, -1});
    ExpectNear(Input::Gravity(), {0, 0, -1});  // settled on the reading

    phone.SetDeviceReading({0.2f, 0, -1});
    phone.Update(1.0f / 60);
    EXPECT_NEAR(Input::Acceleration().x, 0.2f, 1e-5f);
    EXPECT_LT(Input::Gravity().x, 0.1f);  // gravity follows slowly

    phone.SetArrow(Key::Up, true);
    phone.Update(1.0f / 60);
    EXPECT_NEAR(Input::Gravity().y, -0.5f, 1e-4f);
}

}  // namespace
}  // namespace simmer
