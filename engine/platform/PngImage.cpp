/*
 * Reads pictures through SDL_image into tightly packed RGBA rows, and builds PNG files from such
 * rows by hand with zlib. Write is Encode followed by WriteFile; the two also stand apart, so that
 * a caller can compress a picture at one time and put its bytes on disk at another. Encode emits
 * the signature, then chunks in the order the format demands: header, compressed rows, end. At and
 * DistinctColors inspect the pixels held in memory. Failures come back as false or an empty
 * optional, with a message in `error`.
 */
#include "engine/platform/PngImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <zlib.h>

#include <array>
#include <cstring>
#include <iterator>
#include <fstream>
#include <unordered_set>

namespace simmer {
namespace {

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Most significant byte first whatever the machine's order: 1080 (0x438) becomes 00 00 04 38.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk: its length, its type, its data, and the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
    PutBigEndian(out, static_cast<std::uint32_t>(size));
    out.insert(out.end(), type, type + 4);
    // The CRC starts with the four type bytes just appended; the length before them is not part of
    // it.
    uLong crc = crc32(0, out.data() + out.size() - 4, 4);
    // IEND has no data. crc32 given a null buffer returns its starting value, which would lose the
    // CRC of the type.
    if (size > 0) {
        crc = crc32(crc, data, static_cast<uInt>(size));
        out.insert(out.end(), data, data + size);
    }
    PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::optional<PngImage> PngImage::Read(const std::filesystem::path& file, std::string& error) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        error = IMG_GetError();
        return std::nullopt;
    }
    // RGBA32 names the order of the bytes in memory, so the copy below is R, G, B, A on every
    // machine, whatever the file held.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    PngImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row: a surface's pitch may be wider than its pixels, and `rgba` has no
        // padding.
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch, static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return image;
}

bool PngImage::Encode(std::vector<std::uint8_t>& out, std::string& error) const {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (width <= 0 || height <= 0) {
        error = "the picture has no pixels";
        return false;
    }
    // The row loop below reads height * rowBytes bytes without another check, so this must hold
    // first.
    if (rgba.size() != rowBytes * static_cast<std::size_t>(height)) {
        error = "the picture's pixels do not fill its size";
        return false;
    }
    out.clear();
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.insert(out.end(), std::begin(kSignature), std::end(kSignature));
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header.data(), header.size());

    // Rows unfiltered at zlib's fastest level: flat game art packs well enough, several
    // times faster than trying every filter at the default level. Each piece the
    // compressor gives back is a chunk of its own, as it comes.
    z_stream z{};
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) {
        error = "the compressor could not start";
        return false;
    }
    std::vector<std::uint8_t> packed(1 << 20);
    // Feeds one piece to the stream. A full output buffer may mean that more is pending, so it
    // goes round until deflate leaves room in it and has taken all the input.
    auto pack = [&](const std::uint8_t* data, std::size_t size, int flush) {
        z.next_in = const_cast<Bytef*>(data);
        z.avail_in = static_cast<uInt>(size);
        do {
            z.next_out = packed.data();
            z.avail_out = static_cast<uInt>(packed.size());
            const int result = deflate(&z, flush);
            // Z_BUF_ERROR only says that no progress was possible, as when the last round filled
            // the buffer exactly.
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) return false;
            const std::size_t made = packed.size() - z.avail_out;
            if (made > 0) PutChunk(out, "IDAT", packed.data(), made);
        } while (z.avail_out == 0 || z.avail_in > 0);
        return true;
    };
    const std::uint8_t noFilter = 0;
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        // Each row is led by its filter byte: a row 1080 pixels wide feeds 1 + 4320 bytes.
        ok = pack(&noFilter, 1, Z_NO_FLUSH) && pack(rgba.data() + rowBytes * static_cast<std::size_t>(y), rowBytes, Z_NO_FLUSH);
    }
    ok = ok && pack(nullptr, 0, Z_FINISH);
    // Reached on failure too, so the compressor's memory is given back either way.
    deflateEnd(&z);
    if (!ok) {
        error = "the picture could not be compressed";
        return false;
    }
    PutChunk(out, "IEND", nullptr, 0);
    return true;
}

bool PngImage::Write(const std::filesystem::path& file, std::string& error) const {
    std::vector<std::uint8_t> bytes;
    return Encode(bytes, error) && WriteFile(file, bytes, error);
}

bool PngImage::WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                         std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed by hand because the last buffered bytes are written here, and the destructor would
    // hide a failure.
    if (out) out.close();
    if (!out) {
        error = "the file could not be written";
        return false;
    }
    return true;
}

Color PngImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Rows are stored from the top and y counts from the bottom: in a picture 10 high, y = 0 is
    // row 9.
    const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

std::size_t PngImage::DistinctColors() const {
    std::unordered_set<std::uint32_t> seen;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        std::uint32_t c;
        // The word's value depends on the machine, but only equality matters. Alpha counts: one
        // colour at two opacities is two.
        std::memcpy(&c, rgba.data() + i, 4);
        seen.insert(c);
    }
    return seen.size();
}

}  // namespace simmer
