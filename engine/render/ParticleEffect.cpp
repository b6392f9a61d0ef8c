/*
 * Simulates particles on the CPU: Emit fills one list, Update ages, moves and removes its entries,
 * and the drawing side reads them through Particles and ColorOf. Play and Stop switch just the
 * emission over time, so live particles go on moving after either. The random state is seeded in
 * OnCreate, before Start can emit the first burst.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldPass.h"

namespace simmer {

void ParticleEffect::Describe(TypeBuilder<ParticleEffect>& type) {
    type.Field("playOnStart", &ParticleEffect::playOnStart)
        .Field("loop", &ParticleEffect::loop)
        .Field("duration", &ParticleEffect::duration)
        .Field("burst", &ParticleEffect::burst)
        .Field("rate", &ParticleEffect::rate)
        .Field("lifetime", &ParticleEffect::lifetime)
        .Field("speed", &ParticleEffect::speed)
        .Field("direction", &ParticleEffect::direction)
        .Field("spread", &ParticleEffect::spread)
        .Field("gravity", &ParticleEffect::gravity)
        .Field("size", &ParticleEffect::size)
        .Field("startColor", &ParticleEffect::startColor)
        .Field("endColor", &ParticleEffect::endColor)
        .Field("maxParticles", &ParticleEffect::maxParticles)
        .Field("drawOrder", &ParticleEffect::drawOrder)
        .FormerName("sortingOrder", "drawOrder")
        .Field("sprite", &ParticleEffect::sprite)
        .Method("Play", &ParticleEffect::Play)
        .Method("Stop", &ParticleEffect::Stop)
        .Method("Clear", &ParticleEffect::Clear)
        .Method("Emit", &ParticleEffect::Emit);
}

void ParticleEffect::OnCreate() {
    // Seeded from the object's path, so a run repeats exactly whatever else is created first.
    std::uint32_t hash = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended, so the seed does not depend on
    // whether char is signed.
    for (char c : Owner().Path()) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // Zero must not be a seed: the shifts and xors in NextUnit would give zero for ever.
    random_ = hash ? hash : 1;
}

void ParticleEffect::Start() {
    if (playOnStart) Play();
}

float ParticleEffect::NextUnit() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits over 2^24 fit a float exactly, so the result stays below 1. All 32 bits
    // could round up to it.
    return static_cast<float>(random_ >> 8) / 16777216.0f;
}

void ParticleEffect::Play() {
    playing_ = true;
    playTime_ = 0;
    emitCarry_ = 0;
    Emit(burst);
}

void ParticleEffect::Stop() { playing_ = false; }

void ParticleEffect::Clear() { particles_.clear(); }

void ParticleEffect::Emit(int count) {
    const Vec2 origin = GetTransform().Position();
    // Particles beyond maxParticles are dropped, not kept for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // Half the spread lies on each side: direction 90 with spread 60 gives angles from 60 to
        // just under 120.
        const float angle = (direction + (NextUnit() - 0.5f) * spread) * math::kDegToRad;
        // Some spread in speed and life keeps a burst from looking like a ring.
        const float v = speed * (0.6f + 0.4f * NextUnit());
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        // The lower bound keeps the division in ColorOf off zero.
        p.lifetime = std::max(0.01f, lifetime * (0.75f + 0.25f * NextUnit()));
        particles_.push_back(p);
    }
}

Color ParticleEffect::ColorOf(const Particle& particle) const {
    const float t = math::ClampUnit(particle.age / particle.lifetime);
    return {math::Lerp(startColor.r, endColor.r, t), math::Lerp(startColor.g, endColor.g, t),
            math::Lerp(startColor.b, endColor.b, t), math::Lerp(startColor.a, endColor.a, t)};
}

void ParticleEffect::Update() {
    const float dt = Time::DeltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    playTime_ += dt;
    emitCarry_ += rate * dt;
    // The fraction is carried over, so low rates still emit: 50 a second at 0.016 s a frame adds
    // 0.8, giving no particle in the first frame and one in the second, with 0.6 left.
    const int due = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(due);
    Emit(due);
    if (playTime_ >= duration) {
        // Keeping the remainder holds the loop's rhythm: 1.05 s into a duration of 1 goes on from
        // 0.05. However many durations one frame spans, one burst is emitted. A duration of zero
        // ends the effect even when looping, as fmod needs a divisor.
        if (loop && duration > 0) {
            playTime_ = std::fmod(playTime_, duration);
            Emit(burst);
        } else {
            playing_ = false;
        }
    }
}

void ParticleEffect::OnEnable() { WorldPass::Register(*this); }

void ParticleEffect::OnDisable() { WorldPass::Unregister(*this); }

}  // namespace simmer
