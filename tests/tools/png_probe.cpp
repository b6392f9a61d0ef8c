// Reads a PNG for the end-to-end checks:
//   png_probe FILE            prints "WIDTHxHEIGHT COLOURS" (the number of distinct colours)
//   png_probe FILE X Y ...    prints "#rrggbb" for each point, counted from the bottom-left corner
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/PngImage.h"

using simmer::PngImage;

int main(int argc, char** argv) {
    if (argc < 2 || argc % 2 != 0) {
        std::fputs("usage: png_probe FILE [X Y]...\n", stderr);
        return 2;
    }
    std::string error;
    auto image = PngImage::Read(argv[1], error);
    if (!image) {
        std::fprintf(stderr, "png_probe: %s: %s\n", argv[1], error.c_str());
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
