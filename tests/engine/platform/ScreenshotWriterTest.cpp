#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/PngImage.h"
#include "engine/platform/ScreenshotWriter.h"

namespace simmer {
namespace {

namespace fs = std::filesystem;
using Layout = ScreenshotWriter::Layout;

class ScreenshotWriterTest : public ::testing::Test {
public:
    fs::path folder = fs::temp_directory_path() /
                      ("simmer-shots-" + std::to_string(getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());

    ScreenshotWriterTest() { fs::create_directories(folder); }
    ~ScreenshotWriterTest() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A picture that differs with `seed`, part of it noise so that it takes a while to pack.
PngImage Picture(int seed) {
    PngImage image;
    image.width = 320 + seed;
    image.height = 200;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    std::uint32_t state = 977u * static_cast<std::uint32_t>(seed + 1);
    for (std::size_t i = 0; i < image.rgba.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        image.rgba[i] = i % 3 ? static_cast<std::uint8_t>(state >> 24) : static_cast<std::uint8_t>(i / 4 + seed);
    }
    return image;
}

// The picture as the screen holds it: 0xAARRGGBB words.
std::vector<std::uint8_t> AsScreenWords(const PngImage& image) {
    std::vector<std::uint8_t> words(image.rgba.size());
    for (std::size_t i = 0; i < words.size(); i += 4) {
        const std::uint32_t word = std::uint32_t{image.rgba[i + 3]} << 24 | std::uint32_t{image.rgba[i]} << 16 |
                                   std::uint32_t{image.rgba[i + 1]} << 8 | image.rgba[i + 2];
        std::memcpy(words.data() + i, &word, 4);
    }
    return words;
}

// Pictures taken back to back, some to the same file: each file holds the very bytes the
// picture written at once would, the last taken of a name wins, and each is told of in the
// order taken.
TEST_F(ScreenshotWriterTest, PicturesAreWrittenInTheOrderTakenAsTheyWouldBeAtOnce) {
    const std::vector<std::string> names = {"a.png", "b.png", "a.png", "shots/c.png", "b.png", "a.png", "d.png"};
    std::vector<PngImage> pictures;
    std::vector<std::string> expected(names.size());
    {
        ScreenshotWriter writer;
        for (std::size_t i = 0; i < names.size(); ++i) {
            pictures.push_back(Picture(static_cast<int>(i)));
            const PngImage& picture = pictures.back();
            std::string error;
            ASSERT_TRUE(picture.Write(folder / ("at-once-" + std::to_string(i) + ".png"), error)) << error;
            expected[i] = Bytes(folder / ("at-once-" + std::to_string(i) + ".png"));
            const bool screen = i % 2 == 1;
            std::vector<std::uint8_t> pixels = writer.Buffer(picture.rgba.size());
            pixels = screen ? AsScreenWords(picture) : picture.rgba;
            ASSERT_TRUE(writer.Write(folder / names[i], picture.width, picture.height,
                                     screen ? Layout::Argb : Layout::Rgba, std::move(pixels), error))
                << error;
        }
        writer.Wait();
        std::vector<fs::path> told;
        for (const auto& outcome : writer.Finished()) {
            EXPECT_EQ(outcome.error, "") << outcome.file;
            told.push_back(outcome.file);
        }
        std::vector<fs::path> taken;
        for (const std::string& name : names) taken.push_back(folder / name);
        EXPECT_EQ(told, taken);
        EXPECT_TRUE(writer.Finished().empty()) << "each is told of once";
    }
    for (const std::string name : {"a.png", "b.png", "shots/c.png", "d.png"}) {
        SCOPED_TRACE(name);
        std::size_t last = 0;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) last = i;
        }
        EXPECT_TRUE(Bytes(folder / name) == expected[last]) << "the picture taken last, " << last;
    }
}

// Where no file can be made, that is said at once and nothing is queued; a file that takes
// no bytes when written is told of as a failure once the writing is done. Pictures still
// waiting when the writer goes are written first.
TEST_F(ScreenshotWriterTest, AFailureIsSaidAtOnceOrWhenTheWritingFails) {
    std::ofstream(folder / "plain") << "a file, not a folder";
    fs::create_symlink("/dev/full", folder / "full.png");
    const PngImage picture = Picture(3);
    {
        ScreenshotWriter writer;
        std::string error;
        EXPECT_FALSE(writer.Write(folder / "plain/shot.png", picture.width, picture.height, Layout::Rgba,
                                  picture.rgba, error));
        EXPECT_EQ(error, "the file could not be written");
        error.clear();
        EXPECT_TRUE(writer.Write(folder / "full.png", picture.width, picture.height, Layout::Rgba, picture.rgba, error));
        writer.Wait();
        const auto finished = writer.Finished();
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(finished[0].file, folder / "full.png");
        EXPECT_EQ(finished[0].error, "the file could not be written");

        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(writer.Write(folder / ("left-" + std::to_string(i) + ".png"), picture.width, picture.height,
                                     Layout::Rgba, picture.rgba, error));
        }
    }
    for (int i = 0; i < 4; ++i) {
        std::string error;
        auto read = PngImage::Read(folder / ("left-" + std::to_string(i) + ".png"), error);
        ASSERT_TRUE(read) << error;
        EXPECT_TRUE(read->rgba == picture.rgba);
    }
}

}  // namespace
}  // namespace simmer
