#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace simmer {

class Camera;
class Component;
class LineRenderer;
class ParticleEffect;
class SpriteRenderer;
class TextureCache;
struct DrawDevice;

// The world's drawables (sprites, lines, particles), drawn through the main
// camera by draw order, equal orders in hierarchy order. Each joins as it
// is enabled and leaves as it is disabled.
class WorldPass {
public:
    static void Register(SpriteRenderer& sprite);
    static void Register(LineRenderer& line);
    static void Register(ParticleEffect& effect);
    static void Unregister(Component& drawable);

    // What a frame draws, bottom first.
    static std::vector<Component*> InDrawOrder();

    static void Draw(DrawDevice& device, TextureCache& textures, const Camera& camera);
    // An effect's particles through the camera, or without one at their own
    // screen positions (an effect inside a canvas), tinted.
    static void DrawParticles(DrawDevice& device, TextureCache& textures, const ParticleEffect& effect,
                              const Camera* camera, Color tint = {1, 1, 1, 1});
};

}  // namespace simmer
