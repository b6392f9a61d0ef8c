#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <unordered_map>

#include "engine/render/DrawDevice.h"
#include "engine/render/PictureBudget.h"
#include "engine/render/PictureFile.h"

namespace simmer {

class Sprite;

// `from` of `source` resampled over the whole of `target` (both 32 bits a pixel), the pixels
// SDL's linear stretch makes. A part whose rows are all alike (or whose columns are) is
// stretched along one row (or column) and repeated: the middle of a sliced panel, stretched
// over a page, costs one row rather than a million pixels. False where SDL failed.
bool StretchLinear(SDL_Surface* source, const SDL_Rect& from, SDL_Surface* target);

// The pictures of sprites: each sprite's own (vector art rasterised at the
// output's pixel density), a white silhouette for outlines on demand, and
// copies resampled to the sizes they are drawn at.
class TextureCache {
public:
    // A picture being made a share at a time (MakeReady).
    struct Making {
        PictureFile::Picture picture;
        PictureFile::Filling filling;
        bool begun = false;
    };
    struct Entry {
        Picture picture;
        Picture silhouette;  // white where the sprite is, for outlines
        // Vector art drawn larger than its picture, rasterised again at 2, 4, 8 and 16 times
        // its size: stretched, it would blur.
        std::array<Picture, 4> larger;
        unsigned largerFailed = 0;  // a bit for each that could not be made
        float scale = 1;
        bool failed = false;
        long lastUsed = 0;               // the game frame it was last asked for
        std::unique_ptr<Making> making;  // begun by MakeReady, finished by it or when drawn
    };
    // What a copy draws: a picture and the part of it.
    struct Piece {
        Picture* picture;
        SDL_Rect source;
    };

    explicit TextureCache(DrawDevice& device) : device_(device) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The sprite's pictures, read on first use; null when its picture cannot be read.
    Entry* PictureOf(Sprite* sprite, bool withSilhouette = false);
    // Makes the sprite's picture ahead of its drawing, about `pixels` of it at most in this
    // call; true once it is made (or cannot be). A baked one is made a share at a time, any
    // other at once.
    bool MakeReady(Sprite* sprite, std::size_t pixels);
    // `part` of one of an entry's pictures (all of it when null) drawn over `width` x `height`
    // output pixels: the part itself at its own size, otherwise its pixels resampled to that
    // size as SDL would stretch them. The copy is made the first time a size is drawn and kept
    // while it is drawn, so a sprite at a size looks the same whatever was drawn before.
    Piece At(Picture& picture, const SDL_Rect* part, int width, int height);
    // The sprite drawn whole over `width` x `height` output pixels: as above, vector art drawn
    // larger than its picture resampled from the smallest of `larger` that is large enough.
    Piece At(Sprite& sprite, Entry& entry, int width, int height);
    // A soft white dot, for particles without a sprite.
    SDL_Texture* Dot();

    // Every picture goes (a new run), or those of vector art (a new pixel density).
    void Drop(bool vectorOnly);
    // Forgets sizes no longer drawn.
    void EndFrame();
    // One frame of the game has passed, drawn or not; over their budget, the pictures of the
    // sprites least recently asked for go.
    void NextFrame();
    // Pixels the sprites' own pictures hold (their resampled copies not counted).
    std::size_t PicturePixels() const { return picturePixels_; }

private:
    struct SizeKey {
        const Picture* picture;
        SDL_Rect part;
        int width;
        int height;
        bool operator==(const SizeKey& o) const {
            return picture == o.picture && SDL_RectEquals(&part, &o.part) && width == o.width && height == o.height;
        }
    };
    struct SizeHash {
        std::size_t operator()(const SizeKey& k) const;
    };
    struct Sized {
        Picture picture;
        long lastUsed = 0;
    };

    // The sprite's pixels at the output's pixel density, from the baked pictures where they
    // hold them; `scale` is what they were read at. Null when they cannot be read.
    // What MakeReady began is finished rather than read again.
    std::shared_ptr<SDL_Surface> ReadPixels(Sprite& sprite, float& scale, bool& opaque,
                                            std::unique_ptr<Making> started = nullptr);
    void Forget(const Picture& picture);
    // The entry's pictures and their copies go; it is read again when next drawn.
    void Release(Entry& entry);
    void MakeRoom(std::size_t pixels);
    void KeepPicturesInBudget();

    DrawDevice& device_;
    std::unordered_map<const Sprite*, Entry> sprites_;
    std::unordered_map<SizeKey, Sized, SizeHash> sized_;
    std::size_t sizedPixels_ = 0;
    std::size_t picturePixels_ = 0;
    long gameFrame_ = 0;  // frames of the game, which sprites' pictures are aged by
    SDL_Texture* dot_ = nullptr;
};

}  // namespace simmer
