/*
 * Reads pictures of the content folder into ARGB surfaces, from a folder of baked raster files
 * when one is in use and holds the size wanted, otherwise by decoding with SDL_image. ReadPicture
 * is the common path: it reads the source bytes, tries ReadBaked, then falls back to Rasterise. A
 * baked picture may be returned without pixels, which Filling reads later in steps and Complete in
 * one go. The baked folder and the density are shared settings, so UseBakedFolder must come before
 * the reads that are to profit from it.
 */
#include "engine/render/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/RasterFile.h"

namespace simmer {
namespace {

struct Settings {
    std::string bakedFolder;  // empty: no baked pictures are read
    float density = 1;
};
RunLocal<Settings> settings;

bool ReadBytes(const std::string& file, std::string& bytes, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    const Sint64 size = SDL_RWsize(rw);
    // SDL reports a negative size when it cannot tell. The upper bound is there because Decode
    // hands the length to SDL as an int.
    bool read = size >= 0 && size <= INT_MAX;
    if (read) {
        bytes.resize(static_cast<std::size_t>(size));
        // An empty file counts as read here; it fails later, when it is decoded.
        read = bytes.empty() || SDL_RWread(rw, bytes.data(), 1, bytes.size()) == bytes.size();
    }
    SDL_RWclose(rw);
    if (!read) error = size > INT_MAX ? "the file is too large to read" : "the file could not be read";
    return read;
}

// What is wanted of a picture: its own size times `scale`, or `width` x `height` when given.
struct Wanted {
    float scale = 1;
    int width = 0;
    int height = 0;
};

// The picture from the run's baked pictures; false, with `picture.notBaked` saying why, when they do not
// hold it. Its pixels are left for later unless `now`.
bool ReadBaked(const std::string& bytes, bool vector, const Wanted& wanted, PictureFile::Picture& picture, bool now) {
    // The hash of the source's bytes names its baked file, so the source is read even when a baked
    // picture is used. A source edited since the bake gets another hash and no longer finds the
    // old raster.
    const std::uint64_t hash = RasterFile::HashOf(bytes);
    const std::string file = settings->bakedFolder + "/" + RasterFile::NameOf(hash);
    std::string why;
    std::unique_ptr<RasterFile> baked = RasterFile::Open(file, hash, why, picture.bakeCorrupt);
    if (!baked) {
        if (picture.bakeCorrupt) {
            picture.notBaked = "its baked file cannot be trusted: " + why;
        } else {
            picture.notBaked = "none was baked of it as it is now, new or changed since the build (" + why + ")";
        }
        return false;
    }
    // Set before the size is looked up: if that size is missing, Rasterise can work out the scaled
    // size from these without decoding the source once more.
    picture.ownWidth = baked->OwnWidth();
    picture.ownHeight = baked->OwnHeight();
    int width = wanted.width;
    int height = wanted.height;
    // Only vector art is looked up by size. With an own size of 100x40, a scale of 2 looks for
    // 200x80, while a scale of 1 makes ScaledSize return false and the own-size raster is taken,
    // asked for as 0x0.
    const bool sized =
        vector && ((width > 0 && height > 0) ||
                   PictureFile::ScaledSize(picture.ownWidth, picture.ownHeight, wanted.scale, width, height));
    const RasterFile::Raster* raster = sized ? baked->Find(width, height) : baked->Find(0, 0);
    if (!raster) {
        picture.notBaked = sized ? "it is not baked for " + std::to_string(width) + "x" + std::to_string(height)
                                 : "its file holds no picture at its own size";
        return false;
    }
    picture.width = raster->width;
    picture.height = raster->height;
    if (now) {
        auto pixels = PictureFile::Unfilled(raster->width, raster->height);
        if (!pixels || !baked->Fill(*raster, pixels->pixels, pixels->pitch, why)) {
            // Just a failed Fill speaks against the file. A surface that could not be made does
            // not.
            picture.bakeCorrupt = pixels != nullptr;
            picture.notBaked = "its baked file cannot be trusted: " + (pixels ? why : std::string(SDL_GetError()));
            return false;
        }
        picture.pixels = std::move(pixels);
    }
    // Clamped as in ScaledSize, so it tells the scale really used. A picture asked for by width
    // and height, or found at its own size, reports 1.
    picture.scale = sized && wanted.width <= 0 ? std::clamp(wanted.scale, 0.25f, 4.0f) : 1;
    picture.baked = true;
    picture.opaqueKnown = true;
    picture.opaque = raster->opaque;
    picture.bakedFile = file;
    picture.bakedHash = hash;
    // Copied because the opened file goes away on return. Filling::Begin compares this copy with
    // what it finds when it opens the file again.
    picture.bakedRaster = *raster;
    return true;
}

bool ReadContent(const std::string& contentPath, std::string& bytes, std::string& error) {
    const std::string file = (AssetDatabase::ContentRoot() / contentPath).string();
    // Checked after joining, since a path with ".." can climb out of the root and an absolute one
    // replaces it altogether.
    if (!AssetDatabase::IsInsideContent(file)) {
        error = "the file lies outside the content folder";
        return false;
    }
    return ReadBytes(file, bytes, error);
}

PictureFile::Picture Rasterise(const std::string& contentPath, const std::string& bytes, const Wanted& wanted,
                               PictureFile::Picture picture, std::string& error) {
    const bool vector = PictureFile::IsVector(contentPath);
    if (vector && wanted.width > 0 && wanted.height > 0) {
        // An exact size is decoded directly. The own size is not worked out on this path.
        picture.pixels = PictureFile::Decode(bytes, contentPath, wanted.width, wanted.height, error);
        return picture;
    }
    // The own size comes first: a scaled size is made from it.
    if (picture.ownWidth <= 0) {
        picture.pixels = PictureFile::Decode(bytes, contentPath, 0, 0, error);
        if (!picture.pixels) return picture;
        picture.ownWidth = picture.pixels->w;
        picture.ownHeight = picture.pixels->h;
    }
    int width = 0;
    int height = 0;
    if (vector && PictureFile::ScaledSize(picture.ownWidth, picture.ownHeight, wanted.scale, width, height)) {
        // A failed scaled decode is no error to the caller: the picture falls back to its own size
        // below.
        std::string ignored;
        if (auto scaled = PictureFile::Decode(bytes, contentPath, width, height, ignored)) {
            picture.pixels = std::move(scaled);
            picture.scale = std::clamp(wanted.scale, 0.25f, 4.0f);
            return picture;
        }
    }
    // Pixels are still missing here when the own size came from a baked file that lacked the
    // wanted raster, as the first decode was skipped then.
    if (!picture.pixels) picture.pixels = PictureFile::Decode(bytes, contentPath, 0, 0, error);
    return picture;
}

PictureFile::Picture ReadPicture(const std::string& contentPath, const Wanted& wanted, std::string& error,
                                 PictureFile::Pixels pixels = PictureFile::Pixels::Now) {
    PictureFile::Picture picture;
    std::string bytes;
    if (!ReadContent(contentPath, bytes, error)) return picture;
    // Pixels::Rasterised passes the baked files by, and just Pixels::Now fills the pixels at once.
    // For any other choice a baked picture comes back with its size and a null surface.
    if (!settings->bakedFolder.empty() && pixels != PictureFile::Pixels::Rasterised &&
        ReadBaked(bytes, PictureFile::IsVector(contentPath), wanted, picture, pixels == PictureFile::Pixels::Now)) {
        return picture;
    }
    // The picture is handed on with what ReadBaked left in it, so the own size and the reason in
    // notBaked survive the fallback.
    picture = Rasterise(contentPath, bytes, wanted, std::move(picture), error);
    if (picture.pixels) {
        picture.width = picture.pixels->w;
        picture.height = picture.pixels->h;
    }
    return picture;
}

}  // namespace

std::shared_ptr<SDL_Surface> PictureFile::Own(SDL_Surface* surface) {
    return std::shared_ptr<SDL_Surface>(surface, [](SDL_Surface* s) { SDL_FreeSurface(s); });
}

std::shared_ptr<SDL_Surface> PictureFile::Unfilled(int width, int height) {
    // The memory is not cleared: the caller must write every pixel before the surface is shown.
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // The bound on the width keeps the row length, width * 4, within an int.
    if (width <= 0 || height <= 0 || width > INT_MAX / 4) {
        SDL_SetError("no picture of %dx%d pixels can be made", width, height);
        return nullptr;
    }
    void* pixels = SDL_malloc(bytes);
    if (!pixels) {
        SDL_OutOfMemory();
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        SDL_free(pixels);
        return nullptr;
    }
    // The surface does not own pixels it was given: they go with it here.
    return std::shared_ptr<SDL_Surface>(surface, [](SDL_Surface* s) {
        // The pointer is taken first, since the surface cannot be read once it is freed.
        void* given = s->pixels;
        SDL_FreeSurface(s);
        SDL_free(given);
    });
}

bool PictureFile::IsVector(const std::string& contentPath) {
    // The length is checked first so that a short name is not read from before its start. Case
    // does not matter: "A.SVG" counts too.
    return contentPath.size() >= 4 && SDL_strcasecmp(contentPath.c_str() + contentPath.size() - 4, ".svg") == 0;
}

std::shared_ptr<SDL_Surface> PictureFile::Decode(std::string_view bytes, const std::string& fileName, int width,
                                                 int height, std::string& error) {
    // SDL reads the bytes where they lie, without a copy, so they must stay alive until the decode
    // below is done.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* decoded = nullptr;
    // A size applies to vector art alone. For other kinds the width and height are ignored and the
    // picture comes at its own size.
    if (IsVector(fileName) && width > 0 && height > 0) {
        decoded = IMG_LoadSizedSVG_RW(rw, width, height);
    } else {
        // As IMG_Load has it: the file name's ending tells the kinds that have no signature.
        const std::size_t dot = fileName.rfind('.');
        // The 0 leaves the stream open, so the one close below serves both ways of loading.
        decoded = IMG_LoadTyped_RW(rw, 0, dot == std::string::npos ? nullptr : fileName.c_str() + dot + 1);
    }
    SDL_RWclose(rw);
    if (!decoded) {
        error = SDL_GetError();
        return nullptr;
    }
    // One pixel layout everywhere, the one the software renderer blends fastest.
    SDL_Surface* rgba = decoded->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? decoded
                            : SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    // A conversion makes a second surface. This frees the first also when the conversion failed
    // and gave null.
    if (rgba != decoded) SDL_FreeSurface(decoded);
    if (!rgba) {
        error = SDL_GetError();
        return nullptr;
    }
    return Own(rgba);
}

PictureFile::Picture PictureFile::ReadScaled(const std::string& contentPath, float scale, std::string& error,
                                             Pixels pixels) {
    return ReadPicture(contentPath, {scale, 0, 0}, error, pixels);
}

PictureFile::Filling::Filling() = default;
PictureFile::Filling::~Filling() = default;

bool PictureFile::Filling::Begin(const Picture& picture, std::string& why) {
    // Fits just a picture from ReadBaked whose pixels were left for later.
    if (picture.pixels || !picture.baked) {
        why = "the picture has no baked pixels left to read";
        return false;
    }
    bool corrupt = false;
    file_ = RasterFile::Open(picture.bakedFile, picture.bakedHash, why, corrupt);
    // Found again by the size it was asked for, then compared field by field with the copy
    // ReadBaked stored. The picture's width and height may already be in use, so pixels of another
    // bake must not be put under them.
    const RasterFile::Raster* raster =
        file_ ? file_->Find(picture.bakedRaster.askedWidth, picture.bakedRaster.askedHeight) : nullptr;
    // The file may have been baked again since it was opened.
    if (!raster || raster->offset != picture.bakedRaster.offset || raster->length != picture.bakedRaster.length ||
        raster->checksum != picture.bakedRaster.checksum || raster->width != picture.width ||
        raster->height != picture.height) {
        if (why.empty()) why = "its baked file has changed since it was read";
        return false;
    }
    pixels_ = Unfilled(raster->width, raster->height);
    if (!pixels_) {
        why = SDL_GetError();
        return false;
    }
    // No row length is passed, which works because Unfilled packs its rows at width * 4 bytes. The
    // reader goes on using the file and the surface between calls to Continue, so both are kept as
    // members.
    return filling_.Begin(*file_, *raster, static_cast<std::uint32_t*>(pixels_->pixels), why);
}

bool PictureFile::Filling::Continue(std::size_t count, std::string& why) {
    // Reached when Begin made no surface, or after Take has moved it out.
    if (!pixels_) {
        why = "the picture's pixels were not begun";
        return false;
    }
    if (!filling_.Continue(count, why)) return false;
    // The file is closed as soon as the last pixel is in, without waiting for Take.
    if (filling_.Done()) file_.reset();
    return true;
}

bool PictureFile::Filling::Done() const { return pixels_ && filling_.Done(); }

// Gives the surface away once. After that Done is false and a second call returns null.
std::shared_ptr<SDL_Surface> PictureFile::Filling::Take() { return Done() ? std::move(pixels_) : nullptr; }

std::vector<std::uint32_t> PictureFile::RowsOf(const SDL_Surface* pixels) {
    if (!pixels) return {};
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(pixels->w) * static_cast<std::size_t>(pixels->h));
    for (int y = 0; y < pixels->h; ++y) {
        // Rows are copied one by one because a surface may pad them: 3 pixels in a pitch of 16
        // bytes give 12 bytes a row. The 4 assumes 32-bit pixels.
        SDL_memcpy(rows.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels->w),
                   static_cast<const Uint8*>(pixels->pixels) + static_cast<std::ptrdiff_t>(y) * pixels->pitch,
                   static_cast<std::size_t>(pixels->w) * 4);
    }
    return rows;
}

bool PictureFile::Complete(Picture& picture, std::string& why) {
    if (picture.pixels) return true;
    Filling filling;
    // SIZE_MAX asks for all the pixels in one step. On failure the picture is left as it was.
    if (!filling.Begin(picture, why) || !filling.Continue(SIZE_MAX, why)) return false;
    picture.pixels = filling.Take();
    return true;
}

bool PictureFile::IsBaked(const std::string& contentPath, float scale) {
    std::string bytes;
    std::string error;
    Picture picture;
    // Looks the raster up without filling its pixels, so damage that shows just while filling is
    // not noticed here.
    return !settings->bakedFolder.empty() && ReadContent(contentPath, bytes, error) &&
           ReadBaked(bytes, IsVector(contentPath), {scale, 0, 0}, picture, false);
}

std::shared_ptr<SDL_Surface> PictureFile::Read(const std::string& contentPath, std::string& error, int width,
                                               int height) {
    Wanted wanted;
    // Both sides are needed. With just one given, the picture is read at its own size.
    if (width > 0 && height > 0) {
        wanted.width = width;
        wanted.height = height;
    }
    return ReadPicture(contentPath, wanted, error).pixels;
}

void PictureFile::UseBakedFolder(const std::string& folder) {
    // Cleared first, so each early return below leaves baked pictures switched off, even if
    // another folder was in use before.
    settings->bakedFolder.clear();
    if (folder.empty()) return;
    // The bake step writes its manifest last: without it the folder holds no finished bake.
    std::string manifest;
    std::string error;
    if (!ReadBytes(folder + "/" + RasterFile::kManifest, manifest, error)) {
        Log::Info("No baked pictures in '{0}': every picture is rasterised when it is loaded", folder);
        return;
    }
    // Only the beginning of the manifest has to match; what follows the line is not looked at. A
    // manifest shorter than the line fails too.
    if (manifest.compare(0, RasterFile::ManifestLine().size(), RasterFile::ManifestLine()) != 0) {
        Log::Info(
            "The baked pictures in '{0}' were made by another rasteriser or format: every picture is "
            "rasterised when it is loaded",
            folder);
        return;
    }
    settings->bakedFolder = folder;
}

const std::string& PictureFile::BakedFolder() { return settings->bakedFolder; }

float PictureFile::DensityOf(int outputWidth, int outputHeight, float logicalWidth, float logicalHeight) {
    // The smaller ratio is the one at which the whole logical screen fits: 1920x1200 for 1280x720
    // gives 1.5, not 1.67. An output of no size gives 1.
    const float s = std::min(outputWidth / logicalWidth, outputHeight / logicalHeight);
    return s > 0 ? s : 1;
}

bool PictureFile::ScaledSize(int ownWidth, int ownHeight, float scale, int& width, int& height) {
    // A scale within 0.001 of 1 counts as the own size. Width and height are then left untouched,
    // so callers must look at the result before using them.
    if (std::fabs(scale - 1) <= 1e-3f) return false;
    const float s = std::clamp(scale, 0.25f, 4.0f);
    // A 101x1 picture at a scale of 0.1 is clamped to 0.25 and comes out as 25x1, the lower bound
    // keeping the height from rounding to zero.
    width = std::max(1, static_cast<int>(std::lround(static_cast<float>(ownWidth) * s)));
    height = std::max(1, static_cast<int>(std::lround(static_cast<float>(ownHeight) * s)));
    return true;
}

void PictureFile::SetDensity(float scale) { settings->density = scale; }

float PictureFile::Density() { return settings->density; }

}  // namespace simmer
