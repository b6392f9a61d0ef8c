// Bakes the content's sprites for the displays the game ships on, so that a run reads
// pixels instead of rasterising SVG (engine/render/PictureBake.h). The build runs it over
// content/ into the build folder, beside the player.
//
//   simmer_bake CONTENT OUT [WxH ...]
//
// Each WxH is an output size in pixels showing the 1080 x 1920 logical screen; its density
// decides the size vector art is drawn at. Exits non-zero when a picture could not be baked.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/DataTypes.h"
#include "engine/render/PictureBake.h"
#include "engine/render/PictureFile.h"
#include "engine/render/RenderTypes.h"

namespace {

constexpr float kLogicalWidth = 1080;
constexpr float kLogicalHeight = 1920;

bool ParseSize(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto w = std::from_chars(text.data(), text.data() + x, width);
    auto h = std::from_chars(text.data() + x + 1, text.data() + text.size(), height);
    return w.ec == std::errc() && w.ptr == text.data() + x && h.ec == std::errc() &&
           h.ptr == text.data() + text.size() && width > 0 && height > 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace simmer;
    if (argc < 3) {
        std::fprintf(stderr, "usage: simmer_bake CONTENT OUT [WxH ...]\n");
        return 2;
    }
    std::vector<float> densities;
    for (int i = 3; i < argc; ++i) {
        int width = 0;
        int height = 0;
        if (!ParseSize(argv[i], width, height)) {
            std::fprintf(stderr, "simmer_bake: '%s' is not an output size like 1080x1920\n", argv[i]);
            return 2;
        }
        densities.push_back(PictureFile::DensityOf(width, height, kLogicalWidth, kLogicalHeight));
    }
    Engine engine;
    RegisterCoreTypes();
    RegisterDataTypes();
    RegisterRenderTypes();
    AssetDatabase::SetContentRoot(argv[1]);
    const PictureBake::Report report = PictureBake::Run(argv[2], densities);
    for (const std::string& error : report.errors) std::fprintf(stderr, "simmer_bake: %s\n", error.c_str());
    std::printf("simmer_bake: %d pictures in %s, %d drawn anew, %d removed\n", report.pictures, argv[2], report.written,
                report.removed);
    return report.errors.empty() ? 0 : 1;
}
