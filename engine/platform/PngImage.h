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
    // The bytes Write writes, into `out`; false with `error` when the picture cannot be made one.
    bool Encode(std::vector<std::uint8_t>& out, std::string& error) const;
    // Writes the bytes as the whole file; false with `error` when it cannot.
    static bool WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                          std::string& error);
    // The pixel at (x, y) counted from the bottom-left corner, as screen points are.
    Color At(int x, int y) const;
    std::size_t DistinctColors() const;
};

}  // namespace simmer
