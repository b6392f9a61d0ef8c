#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace simmer {

class Sprite;

// Simple particles in the world: Play() emits a burst and then `rate` per
// second for `duration` seconds (again and again when looping); Emit(n) adds
// n at once. Each particle starts at the object's position, flies off within
// `spread` degrees of `direction` (0 = right, 90 = up) at `speed` world
// units per second, falls by `gravity` units per second squared and fades
// from startColor to endColor over its lifetime. Time is the game's scaled
// time. Drawn with the world's sprites, as round dots unless a sprite is given;
// inside a canvas (with a CanvasParticles beside it) its units are screen
// pixels and its canvas draws it in the UI's order instead.
class ParticleEffect : public Component {
public:
    static void Describe(TypeBuilder<ParticleEffect>& type);

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
    };

    bool playOnStart = false;
    bool loop = false;
    float duration = 1;
    int burst = 20;
    float rate = 0;
    float lifetime = 1;
    float speed = 300;
    float direction = 90;
    float spread = 360;
    float gravity = 0;
    float size = 24;  // world units across
    Color startColor;
    Color endColor{1, 1, 1, 0};
    int maxParticles = 1000;
    int drawOrder = 0;
    Sprite* sprite = nullptr;

    void Play();
    void Stop();  // no more emission; live particles run out
    void Clear();
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // A particle's colour at its age.
    Color ColorOf(const Particle& particle) const;

    void OnCreate() override;
    void Start() override;
    void Update() override;
    // Joins the world's drawables while enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    float NextUnit();  // uniform in [0, 1)

    std::vector<Particle> particles_;
    bool playing_ = false;
    float playTime_ = 0;
    float emitCarry_ = 0;
    // Its own random numbers: effects must not shift the game's shared sequence.
    std::uint32_t random_ = 1;
};

}  // namespace simmer
