/*
 * Turns sprites into pictures ready to draw and keeps them within pixel budgets. PictureOf reads a
 * sprite's picture into its entry, or finishes one that MakeReady began in shares; At then picks
 * that picture, a larger rasterising of vector art, or a copy resampled to the drawn size. Copies
 * in sized_ are keyed by the address of the picture they came from, so they must be forgotten
 * before that picture changes or goes. Copies age by the device's frames in EndFrame, the sprites'
 * own pictures by game frames in NextFrame. The two pixel totals are adjusted by hand wherever a
 * picture is added or released.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PictureFile.h"
#include "engine/render/Sprite.h"

namespace simmer {
namespace {

// A picture drawn at a size other than its own is drawn from a copy resampled to that size,
// made the first time it is drawn there: no stretching while drawing (the software renderer
// stretches through a scratch picture each time), and the same pixels whichever frames were
// drawn before. Sizes that change every frame, as in an animation, each cost one resample,
// what a stretched copy costs anyway. Copies not drawn for a second are dropped (an animation
// would otherwise pile them up), and the least recently drawn go first when the copies would
// hold too many pixels.
constexpr long kSizedKeepFrames = 60;
constexpr std::size_t kSizedPixelBudget = std::size_t{16} * 1024 * 1024;
// Equal to the whole budget, 16,777,216 pixels, so the largest copy allowed still fits once the
// others have gone.
constexpr long long kMaxSizedPixels = 4096 * 4096;
constexpr int kDotSize = 64;

std::size_t PixelCount(const Picture& picture) {
    return static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height());
}

// The pitch counts bytes and x counts pixels, so the row is found before the cast. Holds for
// 32-bit surfaces.
const Uint32* PixelAt(const SDL_Surface& s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + RowOffset(y, s.pitch)) + x;
}
Uint32* PixelAt(SDL_Surface& s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + RowOffset(y, s.pitch)) + x;
}

bool RowsAlike(const SDL_Surface& s, const SDL_Rect& r) {
    const std::size_t bytes = static_cast<std::size_t>(r.w) * sizeof(Uint32);
    // Each row is compared with the first; an early difference ends the scan, so ordinary pictures
    // cost little here.
    for (int y = r.y + 1; y < r.y + r.h; ++y)
        if (std::memcmp(PixelAt(s, r.x, y), PixelAt(s, r.x, r.y), bytes) != 0) return false;
    return true;
}

bool ColumnsAlike(const SDL_Surface& s, const SDL_Rect& r) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        const Uint32* row = PixelAt(s, r.x, y);
        for (int x = 1; x < r.w; ++x)
            if (row[x] != row[0]) return false;
    }
    return true;
}

}  // namespace

bool StretchLinear(SDL_Surface* source, const SDL_Rect& from, SDL_Surface* target) {
    const int w = target->w;
    const int h = target->h;
    // Between alike rows (columns) the interpolation gives the row (column) itself, wherever it
    // falls: one stretched across the target's width (height) is every one of them.
    const bool rows = h > 1 && from.h > 1 && RowsAlike(*source, from);
    const bool columns = !rows && w > 1 && from.w > 1 && ColumnsAlike(*source, from);
    if (!rows && !columns) return SDL_SoftStretchLinear(source, &from, target, nullptr) == 0;
    // A strip one pixel high or wide, in the target's format so that its pixels can be copied as
    // they are. For alike rows stretched to 800 x 600, SDL interpolates 800 pixels instead of
    // 480,000.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> line(
        SDL_CreateRGBSurfaceWithFormat(0, rows ? w : 1, rows ? 1 : h, 32, target->format->format), SDL_FreeSurface);
    if (!line || SDL_SoftStretchLinear(source, &from, line.get(), nullptr) != 0) return false;
    if (rows) {
        const std::size_t bytes = static_cast<std::size_t>(w) * sizeof(Uint32);
        for (int y = 0; y < h; ++y) std::memcpy(PixelAt(*target, 0, y), PixelAt(*line, 0, 0), bytes);
    } else {
        // Pixel y of the strip is the colour of the whole target row y.
        for (int y = 0; y < h; ++y) std::fill_n(PixelAt(*target, 0, y), w, *PixelAt(*line, 0, y));
    }
    return true;
}

std::size_t TextureCache::SizeHash::operator()(const SizeKey& k) const {
    std::size_t h = std::hash<const void*>()(k.picture);
    // Takes in the same fields that SizeKey compares, so equal keys hash alike; a field added to
    // one belongs in the other.
    for (int v : {k.part.x, k.part.y, k.part.w, k.part.h, k.width, k.height}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

TextureCache::~TextureCache() {
    Drop(false);
    Destroy(dot_);
}

void TextureCache::Drop(bool vectorOnly) {
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        // Looks into the sprite itself, so with vectorOnly the sprites cached here must still
        // exist. A full drop does not touch them.
        if (vectorOnly && !PictureFile::IsVector(it->first->path)) {
            ++it;
            continue;
        }
        Release(it->second);
        it = sprites_.erase(it);
    }
}

void TextureCache::Release(Entry& entry) {
    for (Picture* picture : {&entry.picture, &entry.silhouette}) {
        // Copies go first: they are found by this picture's address, and a later picture in the
        // same entry would otherwise be drawn from the old one's copies.
        Forget(*picture);
        picturePixels_ -= PixelCount(*picture);
    }
    for (const Picture& larger : entry.larger) {
        Forget(larger);
        picturePixels_ -= PixelCount(larger);
    }
    // Clears the failure marks too, so a caller that wants a failure remembered must set it
    // afterwards.
    entry = Entry{};
}

void TextureCache::KeepPicturesInBudget() {
    if (picturePixels_ <= kPicturePixelBudget) return;
    std::vector<std::pair<long, const Sprite*>> byAge;
    for (const auto& [sprite, entry] : sprites_) {
        // Failed entries hold no pixels, and erasing them would have the sprite read and fail
        // again. Recently used pictures are spared as well, so the total may stay over the budget.
        if (!entry.failed && gameFrame_ - entry.lastUsed > kPictureKeepFrames)
            byAge.emplace_back(entry.lastUsed, sprite);
    }
    // Oldest first; the loop below stops as soon as the total is back within the budget.
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [lastUsed, sprite] : byAge) {
        if (picturePixels_ <= kPicturePixelBudget) break;
        auto found = sprites_.find(sprite);
        Release(found->second);
        sprites_.erase(found);
    }
}

void TextureCache::Forget(const Picture& picture) {
    std::erase_if(sized_, [&](const auto& item) {
        if (item.first.picture != &picture) return false;
        sizedPixels_ -= PixelCount(item.second.picture);
        return true;
    });
}

void TextureCache::EndFrame() {
    const long frame = device_.frame;
    std::erase_if(sized_, [&](const auto& item) {
        // A copy last drawn in frame 100 survives frame 160 and goes in frame 161.
        if (frame - item.second.lastUsed <= kSizedKeepFrames) return false;
        sizedPixels_ -= PixelCount(item.second.picture);
        return true;
    });
}

void TextureCache::NextFrame() {
    // Counted apart from device_.frame.
    ++gameFrame_;
    KeepPicturesInBudget();
}

void TextureCache::MakeRoom(std::size_t pixels) {
    // Runs before the new copy is inserted, so that one cannot be chosen. Copies handed out
    // earlier can be, so a Piece should be drawn before At is called again.
    while (!sized_.empty() && sizedPixels_ + pixels > kSizedPixelBudget) {
        auto oldest = std::min_element(sized_.begin(), sized_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        sizedPixels_ -= PixelCount(oldest->second.picture);
        sized_.erase(oldest);
    }
}

TextureCache::Entry* TextureCache::PictureOf(Sprite* sprite, bool withSilhouette) {
    if (!sprite) return nullptr;
    Entry& entry = sprites_[sprite];
    entry.lastUsed = gameFrame_;
    // A failure is remembered, so an unreadable sprite is not read every frame; dropping its entry
    // allows another try.
    if (entry.failed) return nullptr;
    if (!entry.picture.pixels) {
        bool opaque = false;
        // Moving `making` leaves the entry without it, whether the reading succeeds or not.
        std::shared_ptr<SDL_Surface> pixels = ReadPixels(*sprite, entry.scale, opaque, std::move(entry.making));
        if (!pixels) {
            entry.failed = true;
            return nullptr;
        }
        entry.picture = Picture(std::move(pixels), opaque);
        picturePixels_ += PixelCount(entry.picture);
        // Drawn through SDL, the texture is wanted at once; by hand, perhaps never.
        if (!device_.DrawsByHand() && !device_.TextureOf(entry.picture)) {
            Log::Error("{0}: /: the picture could not be made a texture: {1}", sprite->path, SDL_GetError());
            // Release resets the whole entry and takes its pixels off the total, so `failed` is
            // set after it.
            Release(entry);
            entry.failed = true;
            return nullptr;
        }
    }
    if (withSilhouette && !entry.silhouette.pixels) {
        float scale = 1;
        bool opaque = false;
        // Read afresh because the pixels are overwritten below and the picture's own must stay as
        // they are. If this fails, the entry is still returned, with an empty silhouette.
        if (std::shared_ptr<SDL_Surface> pixels = ReadPixels(*sprite, scale, opaque)) {
            SDL_LockSurface(pixels.get());
            // With alpha in the top byte the mask is 0x00FFFFFF, so 0x80123456 becomes 0x80FFFFFF.
            const Uint32 colour = ~pixels->format->Amask;  // every colour bit on, alpha kept
            for (int y = 0; y < pixels->h; ++y) {
                auto* row =
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + RowOffset(y, pixels->pitch));
                for (int x = 0; x < pixels->w; ++x) row[x] |= colour;
            }
            SDL_UnlockSurface(pixels.get());
            entry.silhouette = Picture(std::move(pixels), false);
            picturePixels_ += PixelCount(entry.silhouette);
        }
    }
    return &entry;
}

TextureCache::Piece TextureCache::At(Picture& picture, const SDL_Rect* part, int width, int height) {
    const SDL_Rect whole = picture.Whole();
    SDL_Rect from = whole;
    // A part reaching past the edge is clipped to the picture; one wholly outside is returned as
    // given, with nothing to resample.
    if (part && !SDL_IntersectRect(part, &whole, &from)) return {&picture, *part};
    const Piece own{&picture, from};
    // Copies that would be too large are not made either: the caller gets the picture's own pixels
    // to stretch while drawing.
    if ((width == from.w && height == from.h) || width <= 0 || height <= 0 ||
        static_cast<long long>(width) * height > kMaxSizedPixels || !picture.pixels) {
        return own;
    }
    const SizeKey key{&picture, from, width, height};
    if (auto found = sized_.find(key); found != sized_.end()) {
        found->second.lastUsed = device_.frame;
        return {&found->second.picture, found->second.picture.Whole()};
    }
    // The stretch SDL makes on the way to a copy: linear, into a picture of the drawn size.
    std::shared_ptr<SDL_Surface> pixels =
        PictureFile::Own(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, picture.pixels->format->format));
    // A copy that cannot be made is no error; the sprite is drawn from its own picture instead.
    if (!pixels || !StretchLinear(picture.pixels.get(), from, pixels.get())) return own;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Room is made before the insertion, so the reference taken below stays valid. Growth of the
    // map does not move its elements, so the returned pointer holds until the copy is erased.
    MakeRoom(count);
    const bool opaque = IsOpaque(*pixels);
    Sized& sized = sized_[key];
    sized = Sized{Picture(std::move(pixels), opaque), device_.frame};
    sizedPixels_ += count;
    return {&sized.picture, sized.picture.Whole()};
}

TextureCache::Piece TextureCache::At(Sprite& sprite, Entry& entry, int width, int height) {
    const long long w = entry.picture.Width();
    const long long h = entry.picture.Height();
    if ((width > w || height > h) && PictureFile::IsVector(sprite.path)) {
        for (std::size_t level = 0; level < entry.larger.size(); ++level) {
            // Levels 0 to 3 give 2, 4, 8 and 16 times. A 100 x 100 picture drawn at 350 x 350
            // passes over 200, takes 400 and is resampled down to 350.
            const long long times = 2LL << level;
            // Ends the search, as higher levels would be larger still; the sprite's own picture is
            // then used. A 1024 x 1024 picture may be made at 4 times its size but not at 8.
            if (w * times * h * times > kMaxSizedPixels || (entry.largerFailed >> level & 1u)) break;
            if (w * times < width || h * times < height) continue;
            Picture& larger = entry.larger[level];
            if (!larger.pixels) {
                std::string error;
                auto pixels =
                    PictureFile::Read(sprite.path, error, static_cast<int>(w * times), static_cast<int>(h * times));
                if (!pixels) {
                    // Marked so that this level is not rasterised again in each frame that asks
                    // for it.
                    entry.largerFailed |= 1u << level;
                    break;
                }
                const bool opaque = IsOpaque(*pixels);
                larger = Picture(std::move(pixels), opaque);
                picturePixels_ += PixelCount(larger);
            }
            return At(larger, nullptr, width, height);
        }
    }
    return At(entry.picture, nullptr, width, height);
}

bool TextureCache::MakeReady(Sprite* sprite, std::size_t pixels) {
    if (!sprite) return true;
    Entry& entry = sprites_[sprite];
    entry.lastUsed = gameFrame_;
    // True means there is nothing left to wait for, so a failed sprite does not hold up its
    // caller.
    if (entry.failed || entry.picture.pixels) return true;
    std::string why;
    if (!entry.making) {
        // PictureOf meets the same failed reading and records it in the entry.
        if (!sprite->Read()) return PictureOf(sprite), true;
        entry.making = std::make_unique<Making>();
        Making& making = *entry.making;
        making.picture = sprite->TakePicture(device_.scale);
        // Shares apply to a baked picture whose pixels are still to come. Otherwise `begun` stays
        // false and PictureOf makes the picture below, in this same call.
        making.begun = !making.picture.pixels && making.picture.baked && making.filling.Begin(making.picture, why);
    } else if (entry.making->begun && !entry.making->filling.Continue(pixels, why)) {
        entry.making->begun = false;  // read again, and reported, as it is made now
    }
    // Later calls carry on from here, each adding about `pixels` more.
    if (entry.making->begun && !entry.making->filling.Done()) return false;
    PictureOf(sprite);
    return true;
}

std::shared_ptr<SDL_Surface> TextureCache::ReadPixels(Sprite& sprite, float& scale, bool& opaque,
                                                      std::unique_ptr<Making> started) {
    PictureFile::Picture picture;
    std::string why;
    if (started) {
        picture = std::move(started->picture);
        // No limit on the share: the picture is needed now, so whatever remains is made in one go.
        if (started->begun && started->filling.Continue(SIZE_MAX, why)) picture.pixels = started->filling.Take();
    } else {
        if (!sprite.Read()) return nullptr;
        picture = sprite.TakePicture(device_.scale);
    }
    if (!PictureFile::Complete(picture, why)) {
        // Without a baked file there is nothing else to fall back on, so the sprite counts as
        // unreadable.
        if (!picture.baked) return nullptr;
        // The baked file gave way only now: the picture is rasterised after all.
        picture = sprite.RasterisedPicture(device_.scale, why);
        if (!PictureFile::Complete(picture, why)) return nullptr;
    }
    // Taken from the picture itself, which need not be at the scale asked for.
    scale = picture.scale;
    // A picture that already knows whether it is opaque saves a scan of its pixels.
    opaque = picture.opaqueKnown ? picture.opaque : IsOpaque(*picture.pixels);
    return std::move(picture.pixels);
}

SDL_Texture* TextureCache::Dot() {
    if (dot_) return dot_;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kDotSize, kDotSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    const float r = kDotSize / 2.0f;
    for (int y = 0; y < kDotSize; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kDotSize; ++x) {
            // Measured from the pixel's centre, hence the half, so the dot is symmetric.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // A soft rim, no jaggies.
            row[x] = SDL_MapRGBA(surface->format, 255, 255, 255, Channel(std::clamp((r - d) / 1.5f, 0.0f, 1.0f)));
        }
    }
    dot_ = SDL_CreateTextureFromSurface(device_.renderer, surface);
    SDL_FreeSurface(surface);
    // Without blending the clear corners would be drawn as a square.
    if (dot_) SDL_SetTextureBlendMode(dot_, SDL_BLENDMODE_BLEND);
    return dot_;
}

}  // namespace simmer
