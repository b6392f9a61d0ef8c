// Reads a PNG for the end-to-end checks:
//   png_probe FILE            prints "WIDTHxHEIGHT COLOURS" (the number of distinct colours)
//   png_probe FILE X Y ...    prints "#rrggbb" for each point, counted from the bottom-left corner
//   png_probe FILE --diff OTHER
//                             prints how two pictures differ: "same", or the pixels that differ,
//                             the rectangle holding them (from the bottom-left corner) and the
//                             largest difference of a channel; exits 1 when they differ
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/PngImage.h"

using simmer::PngImage;

int main(int argc, char** argv) {
    const bool diff = argc == 4 && std::string(argv[2]) == "--diff";
    if (argc < 2 || (argc % 2 != 0 && !diff)) {
        std::fputs("usage: png_probe FILE [X Y]... | png_probe FILE --diff OTHER\n", stderr);
        return 2;
    }
    std::string error;
    auto image = PngImage::Read(argv[1], error);
    if (!image) {
        std::fprintf(stderr, "png_probe: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (diff) {
        auto other = PngImage::Read(argv[3], error);
        if (!other) {
            std::fprintf(stderr, "png_probe: %s: %s\n", argv[3], error.c_str());
            return 1;
        }
        if (other->width != image->width || other->height != image->height) {
            std::printf("sizes differ: %dx%d and %dx%d\n", image->width, image->height, other->width, other->height);
            return 1;
        }
        long pixels = 0;
        int largest = 0;
        int left = image->width, right = -1, top = image->height, bottom = -1;
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * image->width + x) * 4;
                int most = 0;
                for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(image->rgba[at + c] - other->rgba[at + c]));
                if (most == 0) continue;
                ++pixels;
                largest = std::max(largest, most);
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (pixels == 0) {
            std::puts("same");
            return 0;
        }
        std::printf("%ld pixels differ, in %dx%d at %d,%d, by at most %d of 255\n", pixels, right - left + 1,
                    bottom - top + 1, left, image->height - 1 - bottom, largest);
        return 1;
    }
    if (argc == 2) {
        std::printf("%dx%d %zu\n", image->width, image->height, image->DistinctColors());
        return 0;
    }
    for (int i = 2; i + 1 < argc; i += 2) {
        const auto c = image->At(std::atoi(argv[i]), std::atoi(argv[i + 1]));
        auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
        std::printf("#%02x%02x%02x\n", byte(c.r), byte(c.g), byte(c.b));
    }
    return 0;
}
