#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/PictureFile.h"

namespace simmer {

class Sprite;
struct DrawDevice;

// The textures of sprites: each sprite's own (vector art rasterised at the
// output's pixel density), a white silhouette for outlines on demand, and
// copies made at a size the sprite keeps being drawn at.
class TextureCache {
public:
    struct Sized {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false;
        long lastUsed = 0;
    };
    // A size asked for, and in how many frames running.
    struct SizeWish {
        int width = 0;
        int height = 0;
        int frames = 0;
        long lastFrame = 0;
    };
    struct Entry {
        std::vector<Sized> sized;
        std::vector<SizeWish> wishes;
        SDL_Texture* texture = nullptr;
        SDL_Texture* silhouette = nullptr;  // white where the sprite is, for outlines
        float scale = 1;
        bool opaque = false;  // no see-through pixel: drawn without blending when not faded
        bool failed = false;
    };
    struct Picked {
        SDL_Texture* texture;
        bool opaque;
    };

    explicit TextureCache(DrawDevice& device) : device_(device) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The sprite's texture, made on first use; null when its picture cannot be read.
    Entry* TextureOf(Sprite* sprite, bool withSilhouette = false);
    // The texture to draw the sprite with at `width` x `height` output pixels.
    Picked TextureAt(Sprite& sprite, Entry& entry, int width, int height);
    // A soft white dot, for particles without a sprite.
    SDL_Texture* Dot();

    // Every texture goes (a new run), or those of vector art (a new pixel density).
    void Drop(bool vectorOnly);
    // Forgets sizes no longer drawn.
    void EndFrame();

private:
    // The sprite's picture at the output's pixel density.
    PictureFile::Picture ReadPicture(Sprite& sprite);
    SDL_Texture* MakeTexture(const PictureFile::Picture& picture, std::string& why);

    DrawDevice& device_;
    std::unordered_map<const Sprite*, Entry> sprites_;
    SDL_Texture* dot_ = nullptr;
};

}  // namespace simmer
