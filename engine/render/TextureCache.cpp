#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/PictureFile.h"
#include "engine/render/Sprite.h"

namespace simmer {
namespace {

// A sprite drawn at one size for this many frames running gets a texture made at that size:
// no stretching while drawing (the software renderer stretches through a scratch picture),
// and vector art stays sharp. Sizes that keep changing, as in an animation, are stretched.
constexpr int kSettleFrames = 3;
constexpr std::size_t kSizesPerSprite = 4;
constexpr long kSizedKeepFrames = 300;
constexpr int kMaxSizedPixels = 4096 * 4096;
constexpr int kDotSize = 64;

bool IsOpaque(SDL_Surface& surface) {
    if (!surface.format->Amask) return true;
    SDL_LockSurface(&surface);
    bool opaque = true;
    const Uint32 mask = surface.format->Amask;
    for (int y = 0; y < surface.h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            if ((row[x] & mask) != mask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(&surface);
    return opaque;
}

}  // namespace

TextureCache::~TextureCache() {
    Drop(false);
    Destroy(dot_);
}

void TextureCache::Drop(bool vectorOnly) {
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        if (vectorOnly && !PictureFile::IsVector(it->first->path)) {
            ++it;
            continue;
        }
        Destroy(it->second.texture);
        Destroy(it->second.silhouette);
        for (Sized& sized : it->second.sized) Destroy(sized.texture);
        it = sprites_.erase(it);
    }
}

void TextureCache::EndFrame() {
    const long frame = device_.frame;
    for (auto& [sprite, entry] : sprites_) {
        std::erase_if(entry.sized, [frame](Sized& sized) {
            if (frame - sized.lastUsed <= kSizedKeepFrames) return false;
            Destroy(sized.texture);
            return true;
        });
        std::erase_if(entry.wishes, [frame](const SizeWish& wish) { return frame - wish.lastFrame > 1; });
    }
}

TextureCache::Entry* TextureCache::TextureOf(Sprite* sprite, bool withSilhouette) {
    if (!sprite) return nullptr;
    Entry& entry = sprites_[sprite];
    if (entry.failed) return nullptr;
    if (!entry.texture) {
        PictureFile::Picture picture = ReadPicture(*sprite);
        std::string why;
        entry.texture = MakeTexture(picture, why);
        if (!entry.texture && !picture.pixels && picture.baked) {
            // The baked file gave way only now: the picture is rasterised after all.
            picture = sprite->RasterisedPicture(device_.scale, why);
            entry.texture = MakeTexture(picture, why);
        }
        if (!entry.texture) {
            if (picture.pixels) Log::Error("{0}: /: the picture could not be made a texture: {1}", sprite->path, why);
            entry.failed = true;
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        entry.scale = picture.scale;
        entry.opaque = picture.opaqueKnown ? picture.opaque : IsOpaque(*picture.pixels);
    }
    if (withSilhouette && !entry.silhouette) {
        PictureFile::Picture picture = ReadPicture(*sprite);
        std::string why;
        if (PictureFile::Complete(picture, why)) {
            SDL_Surface* pixels = picture.pixels.get();
            SDL_LockSurface(pixels);
            const Uint32 colour = ~pixels->format->Amask;  // every colour bit on, alpha kept
            for (int y = 0; y < pixels->h; ++y) {
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch);
                for (int x = 0; x < pixels->w; ++x) row[x] |= colour;
            }
            SDL_UnlockSurface(pixels);
            entry.silhouette = SDL_CreateTextureFromSurface(device_.renderer, pixels);
            if (entry.silhouette) SDL_SetTextureBlendMode(entry.silhouette, SDL_BLENDMODE_BLEND);
        }
    }
    return &entry;
}

SDL_Texture* TextureCache::MakeTexture(const PictureFile::Picture& picture, std::string& why) {
    if (picture.pixels) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(device_.renderer, picture.pixels.get());
        if (!texture) why = SDL_GetError();
        return texture;
    }
    if (!picture.baked) return nullptr;
    // A baked picture is read straight into the texture: the software renderer's own pixels
    // when it draws on one, otherwise once through memory of ours.
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(device_.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_Texture* texture = SDL_CreateTexture(device_.renderer, SDL_PIXELFORMAT_ARGB8888,
                                             software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                             picture.width, picture.height);
    if (!texture) {
        why = SDL_GetError();
        return nullptr;
    }
    bool filled = false;
    void* pixels = nullptr;
    int pitch = 0;
    if (software && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        filled = PictureFile::Fill(picture, pixels, pitch, why);
        SDL_UnlockTexture(texture);
    } else {
        std::vector<Uint32> scratch(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
        filled = PictureFile::Fill(picture, scratch.data(), picture.width * 4, why) &&
                 SDL_UpdateTexture(texture, nullptr, scratch.data(), picture.width * 4) == 0;
    }
    if (!filled) Destroy(texture);
    return texture;
}

TextureCache::Picked TextureCache::TextureAt(Sprite& sprite, Entry& entry, int width, int height) {
    const long frame = device_.frame;
    int ownW = 0;
    int ownH = 0;
    SDL_QueryTexture(entry.texture, nullptr, nullptr, &ownW, &ownH);
    const Picked own{entry.texture, entry.opaque};
    if ((width == ownW && height == ownH) || width <= 0 || height <= 0 || width * height > kMaxSizedPixels) {
        return own;
    }
    for (Sized& sized : entry.sized) {
        if (sized.width != width || sized.height != height) continue;
        sized.lastUsed = frame;
        return {sized.texture, sized.opaque};
    }
    auto wish = std::find_if(entry.wishes.begin(), entry.wishes.end(),
                             [&](const SizeWish& w) { return w.width == width && w.height == height; });
    if (wish == entry.wishes.end()) {
        entry.wishes.push_back({width, height, 1, frame});
        return own;
    }
    if (wish->lastFrame == frame - 1) {
        ++wish->frames;
        wish->lastFrame = frame;
    } else if (wish->lastFrame != frame) {
        *wish = {width, height, 1, frame};
    }
    if (wish->frames < kSettleFrames) return own;
    entry.wishes.erase(wish);

    std::string error;
    std::shared_ptr<SDL_Surface> pixels;
    if (PictureFile::IsVector(sprite.path)) {
        pixels = PictureFile::Read(sprite.path, error, width, height);
    } else if (auto original = PictureFile::Read(sprite.path, error)) {
        pixels = PictureFile::Own(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, original->format->format));
        if (pixels && SDL_SoftStretchLinear(original.get(), nullptr, pixels.get(), nullptr) != 0) pixels.reset();
    }
    SDL_Texture* texture = pixels ? SDL_CreateTextureFromSurface(device_.renderer, pixels.get()) : nullptr;
    if (!texture) return own;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (entry.sized.size() >= kSizesPerSprite) {
        auto oldest = std::min_element(entry.sized.begin(), entry.sized.end(),
                                       [](const auto& a, const auto& b) { return a.lastUsed < b.lastUsed; });
        Destroy(oldest->texture);
        entry.sized.erase(oldest);
    }
    entry.sized.push_back({texture, width, height, IsOpaque(*pixels), frame});
    return {texture, entry.sized.back().opaque};
}

PictureFile::Picture TextureCache::ReadPicture(Sprite& sprite) {
    if (!sprite.Read()) return {};
    return sprite.TakePicture(device_.scale);
}

SDL_Texture* TextureCache::Dot() {
    if (dot_) return dot_;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kDotSize, kDotSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    const float r = kDotSize / 2.0f;
    for (int y = 0; y < kDotSize; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kDotSize; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // A soft rim, no jaggies.
            row[x] = SDL_MapRGBA(surface->format, 255, 255, 255, Channel(std::clamp((r - d) / 1.5f, 0.0f, 1.0f)));
        }
    }
    dot_ = SDL_CreateTextureFromSurface(device_.renderer, surface);
    SDL_FreeSurface(surface);
    if (dot_) SDL_SetTextureBlendMode(dot_, SDL_BLENDMODE_BLEND);
    return dot_;
}

}  // namespace simmer
