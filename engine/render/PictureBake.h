#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace simmer {

// Draws every sprite of the content folder ahead of time into a folder of raster files
// (RasterFile): at its own size and, for vector art, at the size each display density draws
// it at. Run by the build over the shipped content; a run then reads the pictures instead of
// rasterising them (PictureFile::UseBakedFolder). A file that already holds what is wanted is
// kept, and files of content no longer there are removed.
class PictureBake {
public:
    struct Report {
        int pictures = 0;  // sprites of the content folder
        int written = 0;   // raster files made anew
        int removed = 0;   // raster files of content no longer there
        std::vector<std::string> errors;
    };

    // The content folder is the asset database's (set it first, with the sprite kind registered).
    static Report Run(const std::filesystem::path& folder, const std::vector<float>& densities);
};

}  // namespace simmer
