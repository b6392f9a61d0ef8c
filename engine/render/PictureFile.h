#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RasterFile.h"

struct SDL_Surface;

namespace simmer {

// Reads pictures from the content folder as 32-bit surfaces with alpha (ARGB8888): from the
// baked pictures (RasterFile) when the run reads them and they hold the picture at the size
// asked, otherwise decoded and rasterised by SDL_image, which made the baked ones too.
class PictureFile {
public:
    struct Picture {
        // Null while a baked picture's pixels are left for later.
        std::shared_ptr<SDL_Surface> pixels;
        int width = 0;  // of the pixels
        int height = 0;
        // The picture's own size in pixels; `pixels` may be drawn at another.
        int ownWidth = 0;
        int ownHeight = 0;
        float scale = 1;  // of `pixels` to the own size
        bool baked = false;
        bool opaqueKnown = false;  // the baked pictures say whether it has a see-through pixel
        bool opaque = false;
        // Why the baked pictures did not serve it while the run reads them; empty otherwise.
        std::string notBaked;
        bool bakeCorrupt = false;  // and that was because a baked file cannot be trusted
        // Where a baked picture's pixels are.
        std::string bakedFile;
        std::uint64_t bakedHash = 0;
        RasterFile::Raster bakedRaster;
    };
    // A baked picture's pixels, left for later, made a share at a time: a large one can be
    // spread over frames.
    class Filling {
    public:
        Filling();
        ~Filling();
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;
        // False, with `why`, when the picture's baked file no longer holds its pixels as read.
        bool Begin(const Picture& picture, std::string& why);
        // Makes up to `count` more pixels; false, with `why`, once they cannot be trusted.
        bool Continue(std::size_t count, std::string& why);
        bool Done() const;
        // The pixels, once done; null before.
        std::shared_ptr<SDL_Surface> Take();

    private:
        std::unique_ptr<RasterFile> file_;
        RasterFile::Filling filling_;
        std::shared_ptr<SDL_Surface> pixels_;
    };
    enum class Pixels {
        Now,
        Later,       // a baked picture's pixels are left for Complete or a Filling
        Rasterised,  // whatever the baked pictures hold
    };

    // Vector art at `scale` times its own size (at its own size when the scale is about 1,
    // or when it cannot be drawn at the scale); other pictures at their own size.
    static Picture ReadScaled(const std::string& contentPath, float scale, std::string& error,
                              Pixels pixels = Pixels::Now);
    // Makes sure the picture has its pixels.
    static bool Complete(Picture& picture, std::string& why);
    // A picture's ARGB8888 pixels row after row, however its rows lie in memory.
    static std::vector<std::uint32_t> RowsOf(const SDL_Surface* pixels);
    // Whether ReadScaled would read the picture from the baked ones.
    static bool IsBaked(const std::string& contentPath, float scale);
    // `contentPath` is relative to the content folder. SVGs are drawn at `width` x `height`
    // pixels when both are given, at their own size otherwise.
    static std::shared_ptr<SDL_Surface> Read(const std::string& contentPath, std::string& error, int width = 0,
                                             int height = 0);
    // What Read makes of a file's bytes: `fileName` tells the kind; sizes as for Read.
    static std::shared_ptr<SDL_Surface> Decode(std::string_view bytes, const std::string& fileName, int width,
                                               int height, std::string& error);
    static bool IsVector(const std::string& contentPath);
    static std::shared_ptr<SDL_Surface> Own(SDL_Surface* surface);
    // An ARGB8888 surface whose pixels are left as they come, for a caller that writes every
    // one: zeroing them first would cost a second pass over them. Null when there is no memory.
    static std::shared_ptr<SDL_Surface> Unfilled(int width, int height);

    // The run reads baked pictures from `folder` (made by the build's bake step); empty: none.
    // A folder without baked pictures is reported and not read.
    static void UseBakedFolder(const std::string& folder);
    static const std::string& BakedFolder();

    // Output pixels per logical unit on an output of `outputWidth` x `outputHeight` pixels
    // showing a logical screen of `logicalWidth` x `logicalHeight` units, letterboxed.
    static float DensityOf(int outputWidth, int outputHeight, float logicalWidth, float logicalHeight);
    // The pixel size vector art of `ownWidth` x `ownHeight` is drawn at for a density; false
    // when that is its own size.
    static bool ScaledSize(int ownWidth, int ownHeight, float scale, int& width, int& height);
    // The density the run's display draws at, which sprites are read at (1 until a display says).
    static void SetDensity(float scale);
    static float Density();
};

}  // namespace simmer
