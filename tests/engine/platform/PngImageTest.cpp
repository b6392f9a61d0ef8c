#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/platform/PngImage.h"

namespace simmer {
namespace {

namespace fs = std::filesystem;

class PngImageTest : public ::testing::Test {
public:
    fs::path folder = fs::temp_directory_path() /
                      ("simmer-png-" + std::to_string(getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());

    PngImageTest() { fs::create_directories(folder); }
    ~PngImageTest() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

// Every channel of every pixel, alpha included, as a function of its place; `noise`
// mixes in a pseudo-random stream that does not compress.
PngImage Picture(int width, int height, bool noise) {
    PngImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < image.rgba.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        const auto place = static_cast<std::uint8_t>(i * 7 + i / 4 / width);
        image.rgba[i] = noise ? static_cast<std::uint8_t>(state >> 24) : place;
    }
    return image;
}

// Written, then read back through the same reader the tools use: the very same bytes,
// for an odd little picture, a flat one and one too noisy to pack (so it spans many chunks).
TEST_F(PngImageTest, WrittenPicturesReadBackTheSame) {
    struct Case {
        const char* name;
        PngImage image;
    };
    PngImage flat = Picture(64, 48, false);
    std::fill(flat.rgba.begin(), flat.rgba.end(), std::uint8_t{200});
    const Case cases[] = {
        {"odd", Picture(37, 5, false)},
        {"one pixel", Picture(1, 1, false)},
        {"flat", flat},
        {"noise", Picture(700, 700, true)},  // about 2 MiB that do not pack: several data chunks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / (std::string(c.name) + ".png");
        std::string error;
        ASSERT_TRUE(c.image.Write(file, error)) << error;
        auto read = PngImage::Read(file, error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->width, c.image.width);
        EXPECT_EQ(read->height, c.image.height);
        EXPECT_TRUE(read->rgba == c.image.rgba);
    }
    // Flat art packs to a small share of its size.
    EXPECT_LT(fs::file_size(folder / "flat.png"), 64u * 48 * 4 / 10);
}

TEST_F(PngImageTest, APictureThatCannotBeWrittenSaysWhy) {
    std::string error;
    EXPECT_FALSE(Picture(4, 4, false).Write(folder / "no such folder" / "a.png", error));
    EXPECT_EQ(error, "the file could not be written");

    PngImage empty;
    error.clear();
    EXPECT_FALSE(empty.Write(folder / "empty.png", error));
    EXPECT_EQ(error, "the picture has no pixels");
    EXPECT_FALSE(fs::exists(folder / "empty.png"));

    PngImage cut = Picture(4, 4, false);
    cut.rgba.pop_back();
    error.clear();
    EXPECT_FALSE(cut.Write(folder / "cut.png", error));
    EXPECT_EQ(error, "the picture's pixels do not fill its size");
}

}  // namespace
}  // namespace simmer
