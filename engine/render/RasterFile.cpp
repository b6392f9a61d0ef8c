/*
 * Stores ready-drawn pictures of one piece of content, at several sizes, in a single run-length
 * coded file and reads them back. Write encodes the pictures, then lays out header, entries and
 * runs; Open checks the header and entries but leaves the runs unread. Find picks an entry by the
 * size asked, and Filling turns its runs into pixels, in shares or, through Fill, in one go.
 * Encode and Filling::Continue mix the same words in the same order into a checksum, so a change
 * to one needs the same change in the other. Pictures of an open file share one file handle and
 * its position.
 */
#include "engine/render/RasterFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace simmer {
namespace {

// Layout, little-endian throughout:
//   header   magic[8] format:u32 rasteriser:u32 hash:u64 ownWidth:u32 ownHeight:u32 count:u32 zero:u32
//   entries  count x { askedWidth:u32 askedHeight:u32 width:u32 height:u32 flags:u32 checksum:u32
//                       offset:u64 length:u64 }
//   runs     per picture, u32 words: n (< 2^31) then one pixel repeated n times,
//            or 2^31 + n then n pixels as they are
constexpr char kMagic[8] = {'S', 'M', 'R', 'A', 'S', 'T', 'E', 'R'};
constexpr std::uint32_t kFormat = 1;
// The header's fields add up to this: 8 bytes of magic, 4 + 4, 8 of hash, then four words of 4. An
// entry comes to 40 as well, six words and two of 8 bytes. The offsets used in Open and the order
// of the Put calls in Write depend on both.
constexpr std::size_t kHeaderBytes = 40;
constexpr std::size_t kEntryBytes = 40;
constexpr std::uint32_t kMaxRasters = 64;
constexpr int kMaxSide = 16384;
// 67,108,864 pixels, or 256 MiB at four bytes each. The side limit alone would let through 16384 x
// 16384, four times as many.
constexpr std::uint64_t kMaxPixels = std::uint64_t{64} << 20;
constexpr std::uint32_t kLiteral = 0x80000000u;
constexpr std::size_t kShortestRun = 3;  // a shorter run costs no less than its pixels as they are
constexpr std::uint32_t kOpaque = 1;

// FNV-1a over 32-bit words: cheap enough to check every picture as it is read.
constexpr std::uint32_t kChecksumStart = 2166136261u;
// Each step depends on the sum before it, so words that change places alter the result too. The
// product wraps at 32 bits, which unsigned arithmetic defines.
inline std::uint32_t Mix(std::uint32_t sum, std::uint32_t word) { return (sum ^ word) * 16777619u; }

// Built byte by byte, so neither the processor's byte order nor the alignment of `p` matters: 01
// 02 00 00 gives 513. Each byte is widened to unsigned first, as shifting a promoted int by 24
// could reach its sign bit.
std::uint32_t U32(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
std::uint64_t U64(const unsigned char* p) { return U32(p) | std::uint64_t{U32(p + 4)} << 32; }

void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put64(std::string& out, std::uint64_t v) {
    Put32(out, static_cast<std::uint32_t>(v));
    Put32(out, static_cast<std::uint32_t>(v >> 32));
}

// With an item size of 1, SDL_RWread counts bytes, so a short read shows as a smaller number and
// counts as failure.
bool ReadExactly(SDL_RWops* rw, void* into, std::size_t bytes) {
    return bytes == 0 || SDL_RWread(rw, into, 1, bytes) == bytes;
}

// Zero fails, and so does a negative int cast by the caller: -1 becomes 4294967295, far above the
// limit.
bool SideFits(std::uint32_t side) { return side >= 1 && side <= static_cast<std::uint32_t>(kMaxSide); }

// Appends the runs of `pixels` to `out`; returns their checksum.
std::uint32_t Encode(const std::vector<std::uint32_t>& pixels, std::string& out) {
    // Pixels A A A A B C become the words 4, A, 2^31 + 2, B, C. Pixels from `literalStart` up to
    // `i` are waiting to be written as they are; a run long enough flushes them first, which keeps
    // the output in picture order.
    std::uint32_t sum = kChecksumStart;
    // Counts go into the checksum as well as pixels, just as Continue mixes them when reading.
    auto word = [&](std::uint32_t w) {
        Put32(out, w);
        sum = Mix(sum, w);
    };
    std::size_t literalStart = 0;
    auto flushLiterals = [&](std::size_t end) {
        // Nothing waits when two long runs meet or the picture ends in one. A count of zero must
        // not be written, since Continue rejects it.
        if (end == literalStart) return;
        word(kLiteral | static_cast<std::uint32_t>(end - literalStart));
        for (std::size_t k = literalStart; k < end; ++k) word(pixels[k]);
    };
    std::size_t i = 0;
    while (i < pixels.size()) {
        std::size_t j = i + 1;
        while (j < pixels.size() && pixels[j] == pixels[i]) ++j;
        if (j - i >= kShortestRun) {
            flushLiterals(i);
            word(static_cast<std::uint32_t>(j - i));
            word(pixels[i]);
            literalStart = j;
        }
        // After a short run `literalStart` stays where it is, so those pixels join the ones
        // already waiting: A B B C is written as one group of four.
        i = j;
    }
    flushLiterals(pixels.size());
    return sum;
}

}  // namespace

RasterFile::~RasterFile() {
    if (rw_) SDL_RWclose(rw_);
}

std::string RasterFile::ManifestLine() {
    const std::uint32_t v = RasteriserVersion();
    return "simmer baked pictures, format " + std::to_string(kFormat) + ", SDL_image " + std::to_string(v >> 16) + "." +
           std::to_string((v >> 8) & 0xff) + "." + std::to_string(v & 0xff) + "\n";
}

std::uint64_t RasterFile::HashOf(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, 64 bits
    // Taken as unsigned char, so that a byte above 127 is not sign-extended into the upper bits
    // where char is signed. Empty content gives the starting value.
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

std::string RasterFile::NameOf(std::uint64_t hash) {
    char name[32];
    // Padded to 16 digits, so names have equal length: hash 255 gives 00000000000000ff.raster.
    std::snprintf(name, sizeof name, "%016llx.raster", static_cast<unsigned long long>(hash));
    return name;
}

// One byte each for minor and patch: 1.2.3 packs to 0x010203. ManifestLine takes it apart the same
// way, and Open compares it whole, so a differing patch number is enough to turn a file down.
std::uint32_t RasterFile::RasteriserVersion() {
    const SDL_version* image = IMG_Linked_Version();
    return static_cast<std::uint32_t>(image->major) << 16 | static_cast<std::uint32_t>(image->minor) << 8 |
           image->patch;
}

std::unique_ptr<RasterFile> RasterFile::Open(const std::string& file, std::uint64_t hash, std::string& why,
                                             bool& corrupt) {
    corrupt = false;
    // Through SDL, so that a phone reads the files from its packaged assets too.
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
        why = "there is no " + std::filesystem::path(file).filename().string();
        return nullptr;
    }
    std::unique_ptr<RasterFile> raster(new RasterFile());
    // From here the object owns the handle, and each early return below closes it through the
    // destructor.
    raster->rw_ = rw;
    // Set ahead of the checks, so that a failing one need only give its reason. It is cleared
    // again at the end and for a file that merely came from another rasteriser.
    corrupt = true;
    const Sint64 size = SDL_RWsize(rw);
    unsigned char header[kHeaderBytes];
    // SDL_RWsize answers with a negative number when it cannot tell the size; the signed
    // comparison catches that before the cast to unsigned below.
    if (size < static_cast<Sint64>(kHeaderBytes) || !ReadExactly(rw, header, sizeof header)) {
        why = "it is too short to be a raster file";
        return nullptr;
    }
    raster->size_ = static_cast<std::uint64_t>(size);
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0 || U32(header + 8) != kFormat) {
        why = "it is not a raster file of this format";
        return nullptr;
    }
    if (U64(header + 16) != hash) {
        why = "it holds the pictures of other content";
        return nullptr;
    }
    // Comes after the hash, so the file is known to be for this content. It is out of date rather
    // than damaged, hence not corrupt.
    if (U32(header + 12) != RasteriserVersion()) {
        corrupt = false;
        why = "it was drawn by another version of the rasteriser";
        return nullptr;
    }
    const std::uint32_t ownWidth = U32(header + 24);
    const std::uint32_t ownHeight = U32(header + 28);
    const std::uint32_t count = U32(header + 32);
    if (!SideFits(ownWidth) || !SideFits(ownHeight) || count == 0 || count > kMaxRasters) {
        why = "its header is out of range";
        return nullptr;
    }
    const std::uint64_t dataStart = kHeaderBytes + std::uint64_t{count} * kEntryBytes;
    // At most 64 x 40 = 2560 bytes, as `count` has been checked by now.
    std::vector<unsigned char> entries(count * kEntryBytes);
    if (dataStart > raster->size_ || !ReadExactly(rw, entries.data(), entries.size())) {
        why = "it is shorter than its header says";
        return nullptr;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const unsigned char* e = entries.data() + i * kEntryBytes;
        Raster r;
        const std::uint32_t askedWidth = U32(e);
        const std::uint32_t askedHeight = U32(e + 4);
        const std::uint32_t width = U32(e + 8);
        const std::uint32_t height = U32(e + 12);
        const std::uint32_t flags = U32(e + 16);
        r.checksum = U32(e + 20);
        r.offset = U64(e + 24);
        r.length = U64(e + 32);
        const std::uint64_t pixels = std::uint64_t{width} * height;
        // 0 x 0 asked stands for the picture at its own size. With just one of the two zero this
        // is false, and the side check below refuses the entry.
        const bool own = askedWidth == 0 && askedHeight == 0;
        // Every run takes two words at least, every pixel as it is one word and its run's count one.
        if (!SideFits(width) || !SideFits(height) || pixels > kMaxPixels || r.length % 4 != 0 || r.length < 8 ||
            (!own && (!SideFits(askedWidth) || !SideFits(askedHeight))) || r.length > pixels * 8 ||
            r.offset < dataStart || r.offset > raster->size_ || r.length > raster->size_ - r.offset) {
            why = "picture " + std::to_string(i + 1) + " lies outside the file or is out of range";
            return nullptr;
        }
        r.askedWidth = static_cast<int>(askedWidth);
        r.askedHeight = static_cast<int>(askedHeight);
        r.width = static_cast<int>(width);
        r.height = static_cast<int>(height);
        r.opaque = (flags & kOpaque) != 0;
        raster->rasters_.push_back(r);
    }
    corrupt = false;
    raster->ownWidth_ = static_cast<int>(ownWidth);
    raster->ownHeight_ = static_cast<int>(ownHeight);
    return raster;
}

// Only an exact match counts; no nearby size is offered. The pointer leads into this object's own
// list, so it must not be used after the RasterFile is gone.
const RasterFile::Raster* RasterFile::Find(int askedWidth, int askedHeight) const {
    for (const Raster& r : rasters_) {
        if (r.askedWidth == askedWidth && r.askedHeight == askedHeight) return &r;
    }
    return nullptr;
}

bool RasterFile::Filling::Begin(const RasterFile& file, const Raster& raster, std::uint32_t* pixels, std::string& why) {
    // Read over at once, so left as they come.
    wordCount_ = raster.length / 4;
    // All the runs are read here, so Continue never touches the file and shares of several
    // pictures can alternate. `pixels` stays the caller's: it needs room for width x height packed
    // pixels and must live until the filling is done.
    words_.reset(new std::uint32_t[wordCount_]);
    if (SDL_RWseek(file.rw_, static_cast<Sint64>(raster.offset), RW_SEEK_SET) < 0 ||
        !ReadExactly(file.rw_, words_.get(), raster.length)) {
        why = "its pixels could not be read";
        return false;
    }
    at_ = 0;
    out_ = pixels;
    total_ = static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height);
    written_ = 0;
    runLeft_ = 0;
    sum_ = kChecksumStart;
    checksum_ = raster.checksum;
    width_ = raster.width;
    height_ = raster.height;
    done_ = false;
    return true;
}

bool RasterFile::Filling::Continue(std::size_t count, std::string& why) {
    auto misfit = [&] {
        why = "its runs do not fill its " + std::to_string(width_) + "x" + std::to_string(height_) + " pixels";
        return false;
    };
    if (done_) return true;
    // Taking the smaller number before adding keeps the sum from wrapping when Fill passes
    // SIZE_MAX.
    const std::size_t limit = written_ + std::min(count, total_ - written_);
    while (written_ < limit) {
        if (runLeft_ == 0) {
            if (at_ >= wordCount_) return misfit();
            const std::uint32_t token = SDL_SwapLE32(words_[at_++]);
            sum_ = Mix(sum_, token);
            runLeft_ = token & ~kLiteral;
            literal_ = (token & kLiteral) != 0;
            // A run longer than the pixels still missing would write past the end of the caller's
            // buffer, so it is refused before anything is copied.
            if (runLeft_ == 0 || runLeft_ > total_ - written_) return misfit();
            if (literal_ ? runLeft_ > wordCount_ - at_ : at_ >= wordCount_) return misfit();
            if (!literal_) {
                pixel_ = SDL_SwapLE32(words_[at_++]);
                sum_ = Mix(sum_, pixel_);
            }
        }
        // A run may outlast the share: with 10 pixels in the run and 4 asked, 4 are written and
        // `runLeft_` keeps 6 for the next call, which goes on without reading a new count.
        const std::size_t n = std::min(runLeft_, limit - written_);
        if (literal_) {
            for (std::size_t k = 0; k < n; ++k) {
                const std::uint32_t pixel = SDL_SwapLE32(words_[at_ + k]);
                sum_ = Mix(sum_, pixel);
                out_[written_ + k] = pixel;
            }
            at_ += n;
        } else {
            std::fill_n(out_ + written_, n, pixel_);
        }
        written_ += n;
        runLeft_ -= n;
    }
    // True here means only that nothing is wrong so far; Done tells when the picture is complete.
    if (written_ < total_) return true;
    // Every pixel is written: the runs must end with them.
    if (runLeft_ != 0 || at_ != wordCount_) return misfit();
    // The sum is known only after the last word, so pixels from earlier shares are unconfirmed
    // until this passes.
    if (sum_ != checksum_) {
        why = "its pixels do not match their checksum";
        return false;
    }
    done_ = true;
    words_.reset();
    return true;
}

bool RasterFile::Fill(const Raster& raster, void* pixels, int pitch, std::string& why) const {
    // Runs go across rows: they are laid out packed, then moved to the rows if these are not.
    const std::size_t width = static_cast<std::size_t>(raster.width);
    // A picture 10 wide with a pitch of 40 is filled in place; with a pitch of 48 it goes through
    // `scratch`. On failure the first may leave some pixels written, the second leaves the target
    // untouched.
    const bool packed = pitch == raster.width * 4;
    std::vector<std::uint32_t> scratch(packed ? 0 : width * static_cast<std::size_t>(raster.height));
    Filling filling;
    if (!filling.Begin(*this, raster, packed ? static_cast<std::uint32_t*>(pixels) : scratch.data(), why) ||
        !filling.Continue(SIZE_MAX, why)) {
        return false;
    }
    if (!packed) {
        for (std::size_t y = 0; y < static_cast<std::size_t>(raster.height); ++y) {
            std::memcpy(static_cast<Uint8*>(pixels) + y * static_cast<std::size_t>(pitch), scratch.data() + y * width,
                        width * 4);
        }
    }
    return true;
}

bool RasterFile::Write(const std::string& file, std::uint64_t hash, int ownWidth, int ownHeight,
                       const std::vector<Picture>& pictures, std::string& error) {
    if (pictures.empty() || pictures.size() > kMaxRasters) {
        error = "a raster file holds 1 to " + std::to_string(kMaxRasters) + " pictures";
        return false;
    }
    std::string runs;
    std::string entries;
    const std::uint64_t dataStart = kHeaderBytes + pictures.size() * kEntryBytes;
    for (const Picture& picture : pictures) {
        if (!picture.pixels || !SideFits(static_cast<std::uint32_t>(picture.width)) ||
            !SideFits(static_cast<std::uint32_t>(picture.height)) ||
            picture.pixels->size() !=
                static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
            error = "a picture to write has no pixels or a size that does not fit";
            return false;
        }
        const std::vector<std::uint32_t>& pixels = *picture.pixels;
        const bool opaque =
            std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p >> 24) == 0xff; });
        // Offsets count from the start of the file. For two pictures the runs begin at 40 + 2 x 40
        // = 120; if the first encodes to 20 bytes, the second starts at 140. It must be taken
        // before Encode adds to `runs`.
        const std::uint64_t offset = dataStart + runs.size();
        const std::uint32_t checksum = Encode(pixels, runs);
        // A negative size asked is stored as 0, so two of them mark the own-size picture.
        Put32(entries, static_cast<std::uint32_t>(std::max(picture.askedWidth, 0)));
        Put32(entries, static_cast<std::uint32_t>(std::max(picture.askedHeight, 0)));
        Put32(entries, static_cast<std::uint32_t>(picture.width));
        Put32(entries, static_cast<std::uint32_t>(picture.height));
        Put32(entries, opaque ? kOpaque : 0);
        Put32(entries, checksum);
        Put64(entries, offset);
        Put64(entries, dataStart + runs.size() - offset);
    }
    std::string bytes(kMagic, sizeof kMagic);
    Put32(bytes, kFormat);
    Put32(bytes, RasteriserVersion());
    Put64(bytes, hash);
    Put32(bytes, static_cast<std::uint32_t>(ownWidth));
    Put32(bytes, static_cast<std::uint32_t>(ownHeight));
    Put32(bytes, static_cast<std::uint32_t>(pictures.size()));
    Put32(bytes, 0);
    bytes += entries;
    bytes += runs;
    // Written beside the file and moved over it, so that a reader never sees half a file.
    const std::string partial = file + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A stream that failed to open or write stays failed, so this one test covers opening,
        // writing and flushing. The block closes the stream before the rename.
        if (!out.flush()) {
            error = "could not write " + partial;
            return false;
        }
    }
    std::error_code moved;
    std::filesystem::rename(partial, file, moved);
    if (moved) {
        error = "could not move " + partial + " to " + file + ": " + moved.message();
        return false;
    }
    return true;
}

}  // namespace simmer
