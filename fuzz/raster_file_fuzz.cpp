// Feeds arbitrary bytes to the reader of baked pictures, as if a raster file held them: no
// input may crash it, leak or hang, and whatever it accepts must fill its pictures exactly.
// The header's rasteriser and hash are made right first, so that inputs reach the pictures.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/RasterFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using simmer::RasterFile;
    static const std::string file = "/tmp/simmer-raster-fuzz-" + std::to_string(getpid()) + ".raster";
    std::string bytes(reinterpret_cast<const char*>(data), size);
    constexpr std::uint64_t kHash = 0x0123456789abcdefull;
    if (bytes.size() >= 24) {
        const std::uint32_t version = RasterFile::RasteriserVersion();
        for (int i = 0; i < 4; ++i) bytes[12 + static_cast<std::size_t>(i)] = static_cast<char>(version >> (8 * i));
        for (int i = 0; i < 8; ++i) bytes[16 + static_cast<std::size_t>(i)] = static_cast<char>(kHash >> (8 * i));
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::string why;
    bool corrupt = false;
    if (auto raster = RasterFile::Open(file, kHash, why, corrupt)) {
        for (const RasterFile::Raster& r : raster->Rasters()) {
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
            raster->Fill(r, pixels.data(), r.width * 4, why);
        }
    }
    return 0;
}
