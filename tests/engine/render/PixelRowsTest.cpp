#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/PixelRows.h"

namespace simmer::pixel_rows {
namespace {

// Every alpha with every value of a channel (256 x 256 pixels), each channel running through
// its values in its own order; then the same pixels shuffled, so that four neighbours have
// mixed alphas (see-through, opaque and between) as well as one alike.
std::vector<Pixel> EverySource() {
    std::vector<Pixel> pixels;
    for (Pixel a = 0; a < 256; ++a) {
        for (Pixel v = 0; v < 256; ++v) pixels.push_back(a << 24 | v << 16 | (255 - v) << 8 | ((v * 37) & 0xFFu));
    }
    const std::size_t count = pixels.size();
    for (std::size_t i = 0; i < count; ++i) pixels.push_back(pixels[(i * 40503) % count]);
    return pixels;
}

// A target whose four channels take each of their 256 values as `v` does.
Pixel Target(Pixel v) { return v << 24 | (v ^ 0xA5u) << 16 | v << 8 | (255 - v); }

std::string Hex(Pixel v) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", v);
    return text;
}

// Where a row over each target of `targets`, drawn from its second pixel to one short of the
// end (so neither start nor length is a multiple of the vector's four), first differs from
// its pixels one at a time.
using Row = std::function<void(const Pixel*, Pixel*, int)>;
using OnePixel = std::function<Pixel(Pixel, Pixel)>;
std::string FirstDifference(const std::vector<Pixel>& source, const std::vector<Pixel>& targets, const Row& row,
                            const OnePixel& pixel) {
    std::vector<Pixel> drawn(source.size());
    for (const Pixel v : targets) {
        drawn.assign(source.size(), Target(v));
        row(source.data() + 1, drawn.data() + 1, static_cast<int>(source.size()) - 2);
        for (std::size_t i = 0; i < source.size(); ++i) {
            const bool drawnOver = i > 0 && i + 1 < source.size();
            const Pixel wanted = drawnOver ? pixel(source[i], Target(v)) : Target(v);
            if (drawn[i] != wanted) {
                return Hex(source[i]) + " over " + Hex(Target(v)) + " at " + std::to_string(i) + ": " +
                       Hex(drawn[i]) + ", wanted " + Hex(wanted);
            }
        }
    }
    return "";
}

// The rows draw four pixels at a time where the processor can (SSE2, NEON) and must give
// exactly the pixels of the sums done one at a time, for every alpha, channel and target.
TEST(PixelRowsTest, RowsGiveThePixelsOfTheirOnePixelSums) {
    const std::vector<Pixel> source = EverySource();
    std::vector<Pixel> everyTarget;
    for (Pixel v = 0; v < 256; ++v) everyTarget.push_back(v);
    EXPECT_EQ(FirstDifference(source, everyTarget, BlendRow, Blended), "") << "blended";

    // The tinted rows differ from the blended one in their sums, not in how they meet a target:
    // the targets at either end of a channel, about its middle, and a few between.
    const std::vector<Pixel> someTargets = {0, 1, 2, 37, 64, 100, 126, 127, 128, 129, 160, 199, 230, 253, 254, 255};

    // Faded, coloured, both, and nothing left (as alpha, red, green, blue).
    for (const Pixel tint : {0x80FFFFFFu, 0xFFCC9966u, 0x4D01FE80u, 0x00000000u}) {
        for (const bool blend : {true, false}) {
            SCOPED_TRACE("tint " + Hex(tint) + (blend ? " blended" : " replacing"));
            EXPECT_EQ(FirstDifference(
                          source, someTargets, [&](const Pixel* s, Pixel* t, int n) { TintRow(s, t, n, tint, blend); },
                          [&](Pixel s, Pixel t) { return Tinted(s, t, tint, blend); }),
                      "");
        }
    }
}

// A see-through colour over every target channel value, for every alpha and colour channel.
TEST(PixelRowsTest, AVeilOverARowGivesThePixelsOfItsOnePixelSum) {
    std::vector<Pixel> targets;
    for (Pixel v = 0; v < 256; ++v) targets.push_back(Target(v));
    std::vector<Pixel> row;
    for (Pixel a = 0; a < 256; ++a) {
        for (Pixel v = 0; v < 256; ++v) {
            const Pixel colour = a << 24 | v << 16 | (255 - v) << 8 | (v ^ 0x5Au);
            row = targets;
            VeilRow(row.data() + 1, static_cast<int>(row.size()) - 2, colour);
            for (std::size_t i = 0; i < row.size(); ++i) {
                const bool veiled = i > 0 && i + 1 < row.size();
                const Pixel wanted = veiled ? Veiled(targets[i], colour) : targets[i];
                if (row[i] != wanted) {
                    FAIL() << Hex(targets[i]) << " under colour " << v << " alpha " << a << ": " << Hex(row[i])
                           << ", wanted " << Hex(wanted);
                }
            }
        }
    }
}

}  // namespace
}  // namespace simmer::pixel_rows
