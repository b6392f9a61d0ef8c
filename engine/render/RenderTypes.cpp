/*
 * Registers the drawing types and the sprite asset kind, whose loader makes a Sprite holding only
 * its file name.
 */
#include "engine/render/RenderTypes.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace simmer {
namespace {

// The picture itself is read when the sprite is made (Sprite::OnCreate).
Asset* LoadSprite(AssetSource& source) {
    // The source takes ownership; the pointer returned is only a view of the sprite it keeps.
    Sprite* sprite = source.Keep(std::make_unique<Sprite>());
    // Set here because the later read of the picture needs to know its file.
    sprite->path = source.FileName();
    return sprite;
}

}  // namespace

void RegisterRenderTypes() {
    TypeRegistry::Register<Sprite>();
    TypeRegistry::Register<Camera>();
    TypeRegistry::Register<SpriteRenderer>();
    TypeRegistry::Register<LineRenderer>();
    TypeRegistry::Register<ParticleEffect>();
    AssetDatabase::RegisterKind(
        "sprite", {.suffixes = {".svg", ".png"}, .folder = "sprites", .readsJson = false, .load = LoadSprite});
}

}  // namespace simmer
