/*
 * Drives one effect component through simulated time and checks how many particles it holds, where
 * they are and how they fade. The fixture builds a run, a scene, an object and the effect; a test
 * sets fields, calls Play or Emit, advances the run and reads the particles back. Time moves only
 * through the run, so a count read right after a call shows what that call did by itself.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/ParticleEffect.h"
#include "engine/testing/TestRun.h"

namespace simmer {
namespace {

class ParticleEffectTest : public ::testing::Test {
public:
    // Members initialise in declaration order, and each initialiser below uses the one before it.
    testing::TestRun run;
    Scene& scene = run.NewScene();
    SceneObject* object = scene.CreateObject("Sparks");
    ParticleEffect* effect = object->AddComponent<ParticleEffect>();
};

TEST_F(ParticleEffectTest, PlayBurstsThenEmitsAtItsRateForItsDuration) {
    effect->burst = 10;
    effect->rate = 60;
    effect->duration = 0.5f;
    effect->lifetime = 5;
    run.Step();
    EXPECT_EQ(effect->ParticleCount(), 0);
    effect->Play();
    EXPECT_EQ(effect->ParticleCount(), 10);
    run.RunFor(0.5);
    // Half a second at 60 a second adds 30 to the burst of 10; one particle of slack covers the
    // last step's rounding. The lifetime of 5 keeps deaths out of the count.
    EXPECT_NEAR(effect->ParticleCount(), 10 + 30, 1);
    EXPECT_FALSE(effect->IsPlaying());
    run.RunFor(0.5);
    EXPECT_NEAR(effect->ParticleCount(), 40, 1);  // no more once the duration is over
}

TEST_F(ParticleEffectTest, ALoopingEffectBurstsAgainEachRound) {
    effect->burst = 5;
    effect->loop = true;
    effect->duration = 0.25f;
    effect->lifetime = 10;
    effect->Play();
    run.RunFor(1.0);
    EXPECT_TRUE(effect->IsPlaying());
    // Rounds start at 0, 0.25, 0.5, 0.75 and perhaps exactly 1.0, hence a slack of one burst.
    EXPECT_NEAR(effect->ParticleCount(), 5 * 5, 5);
    effect->Stop();
    const int count = effect->ParticleCount();
    run.RunFor(1.0);
    EXPECT_EQ(effect->ParticleCount(), count);
}

TEST_F(ParticleEffectTest, ParticlesFlyFallFadeAndDie) {
    object->transform.SetPosition({100, 100});
    effect->speed = 100;
    effect->spread = 0;
    effect->direction = 0;  // to the right
    effect->gravity = 200;
    effect->lifetime = 1;
    effect->startColor = {1, 1, 1, 1};
    effect->endColor = {1, 0, 0, 0};
    effect->Emit(20);
    ASSERT_EQ(effect->ParticleCount(), 20);
    for (const auto& p : effect->Particles()) EXPECT_EQ(p.position, (Vec2{100, 100}));
    run.RunFor(0.5);
    for (const auto& p : effect->Particles()) {
        // Full speed covers 50 units in half a second; the bound asks for half of that.
        EXPECT_GT(p.position.x, 100 + 0.5f * 100 * 0.5f);
        EXPECT_LT(p.position.y, 100 - 10);  // falling
        const Color c = effect->ColorOf(p);
        EXPECT_GT(c.a, 0.2f);
        EXPECT_LT(c.a, 0.8f);
    }
    run.RunFor(0.6);
    EXPECT_EQ(effect->ParticleCount(), 0);  // every lifetime is at most the effect's
}

TEST_F(ParticleEffectTest, EmittingStopsAtTheLimit) {
    effect->maxParticles = 50;
    effect->Emit(80);
    EXPECT_EQ(effect->ParticleCount(), 50);
    effect->Clear();
    EXPECT_EQ(effect->ParticleCount(), 0);
    effect->Emit(10);
    EXPECT_EQ(effect->ParticleCount(), 10);
}

// Effects draw their own random numbers: a run repeats exactly, and playing
// an effect never shifts the game's shared sequence.
TEST(ParticleEffectRandomTest, RunsRepeatAndTheSharedSequenceIsUntouched) {
    auto play = [](bool withEffect, std::vector<Vec2>& velocities) {
        testing::TestRun run;
        auto* effect = run.NewScene().CreateObject("Sparks")->AddComponent<ParticleEffect>();
        if (withEffect) effect->Emit(5);
        for (const auto& p : effect->Particles()) velocities.push_back(p.velocity);
        // Drawn last, so any shared number taken by the effect would change this result.
        return Random::Range(0, 1000000);
    };
    std::vector<Vec2> first;
    std::vector<Vec2> second;
    std::vector<Vec2> none;
    const int sharedWith = play(true, first);
    EXPECT_EQ(play(true, second), sharedWith);
    EXPECT_EQ(play(false, none), sharedWith);
    EXPECT_EQ(first, second);
    // Two empty lists would also compare equal.
    EXPECT_EQ(first.size(), 5u);
}

}  // namespace
}  // namespace simmer
