/*
 * Brings a folder of raster files in line with the indexed sprites. For each sprite, Run hashes
 * the source bytes, derives the file name from the hash, and keeps the file found there if it
 * holds the wanted sizes; otherwise it decodes the picture and writes the file anew. Names that
 * succeed are collected, the folder is then swept of raster files outside that set, and the
 * manifest is written at the end. A sprite that fails adds an error to the report and the run goes
 * on with the next.
 */
#include "engine/render/PictureBake.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <list>
#include <memory>
#include <set>
#include <utility>

#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentLoader.h"
#include "engine/render/PictureFile.h"
#include "engine/render/RasterFile.h"

namespace fs = std::filesystem;

namespace simmer {
namespace {

using Size = std::pair<int, int>;

// The scaled sizes vector art of that own size is drawn at, one per density that is not about 1.
std::set<Size> ScaledSizes(int ownWidth, int ownHeight, const std::vector<float>& densities) {
    // A set, so densities that round to the same size are drawn once.
    std::set<Size> sizes;
    for (float density : densities) {
        int w = 0;
        int h = 0;
        if (PictureFile::ScaledSize(ownWidth, ownHeight, density, w, h)) sizes.insert({w, h});
    }
    return sizes;
}

// Whether a file holds the picture at its own size and at every size wanted.
bool HoldsAll(const RasterFile& file, const std::set<Size>& sizes) {
    // The picture at its own size is stored under the asked size 0 x 0.
    if (!file.Find(0, 0)) return false;
    return std::all_of(sizes.begin(), sizes.end(),
                       [&](const Size& s) { return file.Find(s.first, s.second) != nullptr; });
}

// Sixteen lower-case hex digits and the ending. The sweep in Run deletes stale files by this test,
// so it must not match anything but raster files.
bool IsRasterFileName(const std::string& name) {
    const std::string ending = ".raster";
    if (name.size() != 16 + ending.size() || name.compare(16, ending.size(), ending) != 0) return false;
    return std::all_of(name.begin(), name.begin() + 16,
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

PictureBake::Report PictureBake::Run(const fs::path& folder, const std::vector<float>& densities) {
    Report report;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        report.errors.push_back("the folder '" + folder.string() + "' could not be made: " + error.message());
        return report;
    }
    std::set<std::string> kept;
    // The manifest opens with the line that PictureFile::UseBakedFolder compares before it accepts
    // a folder.
    std::string manifest = RasterFile::ManifestLine();
    for (const std::string& name : AssetDatabase::IndexedNames()) {
        if (AssetDatabase::IndexedKind(name) != "sprite") continue;
        const fs::path source = AssetDatabase::IndexedPath(name);
        const std::string contentPath = AssetDatabase::ContentFileName(source);
        ++report.pictures;
        std::string bytes;
        if (!ContentLoader::ReadFile(source, bytes)) {
            report.errors.push_back(contentPath + ": the file could not be read");
            continue;
        }
        // The name follows from the content, not the path: an edited picture gets a new file and
        // its old one becomes stale, while sprites with equal bytes share one file.
        const std::uint64_t hash = RasterFile::HashOf(bytes);
        const std::string fileName = RasterFile::NameOf(hash);
        const std::string file = (folder / fileName).string();
        const bool vector = PictureFile::IsVector(contentPath);

        std::string why;
        bool corrupt = false;
        std::unique_ptr<RasterFile> existing = RasterFile::Open(file, hash, why, corrupt);
        std::set<Size> sizes;
        // The own size is read from the existing file, so an unchanged picture need not be
        // decoded. For art that is not vector the set stays empty and the own size alone is
        // wanted.
        if (existing && vector) sizes = ScaledSizes(existing->OwnWidth(), existing->OwnHeight(), densities);
        int ownWidth = existing ? existing->OwnWidth() : 0;
        int ownHeight = existing ? existing->OwnHeight() : 0;
        if (!existing || !HoldsAll(*existing, sizes)) {
            // The old file is let go before the same path is written again.
            existing.reset();
            std::string failed;
            std::shared_ptr<SDL_Surface> own = PictureFile::Decode(bytes, contentPath, 0, 0, failed);
            if (!own) {
                report.errors.push_back(contentPath + ": the picture could not be read: " + failed);
                // Leaving here skips kept.insert, so unless another sprite shares the name, an
                // older file under it is swept away below.
                continue;
            }
            ownWidth = own->w;
            ownHeight = own->h;
            // Kept in a list that does not move them: the pictures to write point at them.
            std::list<std::vector<std::uint32_t>> drawn{PictureFile::RowsOf(own.get())};
            std::vector<RasterFile::Picture> pictures{{&drawn.back(), ownWidth, ownHeight, 0, 0}};
            if (vector) sizes = ScaledSizes(ownWidth, ownHeight, densities);
            for (const Size& size : sizes) {
                // A size that cannot be drawn is left out: a run then falls back as it would without a bake.
                if (auto scaled = PictureFile::Decode(bytes, contentPath, size.first, size.second, failed)) {
                    drawn.push_back(PictureFile::RowsOf(scaled.get()));
                    // Both the drawn size and the asked size are recorded, because a run looks a
                    // picture up by the size it asks for. Art of 100x40 at a density of 1.5 is
                    // stored under 150x60.
                    pictures.push_back({&drawn.back(), scaled->w, scaled->h, size.first, size.second});
                }
            }
            if (!RasterFile::Write(file, hash, ownWidth, ownHeight, pictures, failed)) {
                report.errors.push_back(contentPath + ": " + failed);
                continue;
            }
            ++report.written;
        }
        kept.insert(fileName);
        // One line per sprite: file name, content path, own size, then the scaled sizes wanted.
        manifest += fileName + " " + contentPath + " " + std::to_string(ownWidth) + "x" + std::to_string(ownHeight);
        for (const Size& size : sizes) manifest += " " + std::to_string(size.first) + "x" + std::to_string(size.second);
        manifest += "\n";
    }

    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const bool stale = IsRasterFileName(name) && !kept.count(name);
        // Leftovers of an interrupted write end in .partial; the length test spares a file whose
        // whole name is that ending.
        const bool partial = name.size() > 8 && name.ends_with(".partial");
        if (!stale && !partial) continue;
        std::error_code ignored;
        // Partial files are deleted too but not counted, since the report counts raster files
        // whose content is gone.
        if (fs::remove(entry.path(), ignored) && stale) ++report.removed;
    }

    // Last, so that a folder with a manifest holds a finished bake.
    const fs::path manifestFile = folder / RasterFile::kManifest;
    const fs::path partial = manifestFile.string() + ".partial";
    {
        // The enclosing block destroys the stream, so the file is closed before it is renamed.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << manifest;
        if (!out.flush()) report.errors.push_back("could not write " + partial.string());
    }
    fs::rename(partial, manifestFile, error);
    if (error) report.errors.push_back("could not write " + manifestFile.string() + ": " + error.message());
    return report;
}

}  // namespace simmer
