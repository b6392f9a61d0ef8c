#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace simmer {

// A picture as RGBA bytes: screenshots written, and read back in tests and tools.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top

    static std::optional<PngImage> Read(const std::filesystem::path& file, std::string& error);
    // Writes the picture as an 8-bit RGBA PNG; false with `error` when it cannot.
    // Compressed for speed over size: a scripted run may take many.
    bool Write(const std::filesystem::path& file, std::string& error) const;
    // The pixel at (x, y) counted from the bottom-left corner, as screen points are.
    Color At(int x, int y) const;
    std::size_t DistinctColors() const;
};

}  // namespace simmer
