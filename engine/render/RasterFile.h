#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_RWops;

namespace simmer {

// A picture file's pixels drawn ahead of time, at the picture's own size and at the sizes
// the shipped displays draw it at. One file per picture content, named by the content's
// hash, so that no content name ever becomes part of a path. Each picture is kept as runs
// of equal ARGB8888 pixels (straight alpha, as SDL_image gives them): flat vector art
// shrinks to a few percent and reads back at memory speed.
//
// A file is trusted only when its header names the content's hash and the rasteriser
// that would draw it now, every size and offset fits the file, and a picture's runs fill
// it exactly and match its checksum.
class RasterFile {
public:
    struct Raster {
        // The size it was drawn for, 0 x 0 for the picture's own size. The rasteriser keeps
        // the picture's proportions, so the pixels may come out a little smaller.
        int askedWidth = 0;
        int askedHeight = 0;
        int width = 0;
        int height = 0;
        bool opaque = false;  // no see-through pixel
        std::uint32_t checksum = 0;
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
    };
    // A picture to write: ARGB8888 pixels row after row.
    struct Picture {
        const std::vector<std::uint32_t>* pixels = nullptr;
        int width = 0;
        int height = 0;
        int askedWidth = 0;  // as in Raster
        int askedHeight = 0;
    };

    // A picture's pixels written a share at a time, so that a large one can be spread over
    // frames. They go into packed rows (pitch = width * 4), which must outlive the filling.
    class Filling {
    public:
        // False, with `why`, when the picture's runs cannot be read.
        bool Begin(const RasterFile& file, const Raster& raster, std::uint32_t* pixels, std::string& why);
        // Writes up to `count` more pixels; false, with `why`, once the runs do not fill the
        // picture exactly or do not match their checksum.
        bool Continue(std::size_t count, std::string& why);
        bool Done() const { return done_; }
        std::size_t Written() const { return written_; }

    private:
        std::unique_ptr<std::uint32_t[]> words_;
        std::size_t wordCount_ = 0;
        std::size_t at_ = 0;
        std::uint32_t* out_ = nullptr;
        std::size_t total_ = 0;
        std::size_t written_ = 0;
        std::size_t runLeft_ = 0;  // pixels of the current run still to write
        bool literal_ = false;
        std::uint32_t pixel_ = 0;  // the current run's, when it repeats one
        std::uint32_t sum_ = 0;
        std::uint32_t checksum_ = 0;
        int width_ = 0;
        int height_ = 0;
        bool done_ = false;
    };

    ~RasterFile();
    RasterFile(const RasterFile&) = delete;
    RasterFile& operator=(const RasterFile&) = delete;

    // The file a bake writes last into its folder, and the line it begins with.
    static constexpr const char* kManifest = "baked.txt";
    static std::string ManifestLine();

    static std::uint64_t HashOf(std::string_view bytes);
    // "<16 hex digits>.raster"
    static std::string NameOf(std::uint64_t hash);
    // The rasteriser's version (SDL_image's), which a file must have been written with.
    static std::uint32_t RasteriserVersion();

    // Opens a file that must hold the pictures of content `hash`; null, with `why`, when it is
    // missing or cannot be trusted (`corrupt` then tells the two apart).
    static std::unique_ptr<RasterFile> Open(const std::string& file, std::uint64_t hash, std::string& why,
                                            bool& corrupt);
    static bool Write(const std::string& file, std::uint64_t hash, int ownWidth, int ownHeight,
                      const std::vector<Picture>& pictures, std::string& error);

    int OwnWidth() const { return ownWidth_; }
    int OwnHeight() const { return ownHeight_; }
    const std::vector<Raster>& Rasters() const { return rasters_; }
    // The picture drawn for that size; 0 x 0 for its own size.
    const Raster* Find(int askedWidth, int askedHeight) const;
    // Writes the picture's pixels into `pixels`, rows `pitch` bytes apart; false, with `why`,
    // when its runs do not fill it exactly or do not match their checksum.
    bool Fill(const Raster& raster, void* pixels, int pitch, std::string& why) const;

private:
    RasterFile() = default;

    SDL_RWops* rw_ = nullptr;
    std::uint64_t size_ = 0;
    int ownWidth_ = 0;
    int ownHeight_ = 0;
    std::vector<Raster> rasters_;
};

}  // namespace simmer
