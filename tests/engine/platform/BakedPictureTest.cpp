/*
 * These tests bake small pictures into a folder in the temp directory, read them back, and compare
 * them with the same pictures rasterised directly. The fixture writes the sources and sets the
 * content root. A test then calls Bake, and after that PictureFile::UseBakedFolder, before it
 * expects reads to come from the bake. Several tests then spoil, replace or delete files between
 * steps and check both the pixels and the reason given for falling back to rasterising. The last
 * test leaves the bake aside and drives the raster file format itself: writing, opening, filling
 * at once and filling in shares.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/platform/Display.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/EngineTypes.h"
#include "engine/render/PictureBake.h"
#include "engine/render/PictureFile.h"
#include "engine/render/RasterFile.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"
#include "engine/testing/TestRun.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace simmer {
namespace {

namespace fs = std::filesystem;
using Pixels = PictureFile::Pixels;

// Orange on the left, blue on the right: no see-through pixel.
constexpr const char* kCrate = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
<rect x="0" y="0" width="100" height="200" fill="#e07020"/><rect x="100" y="0" width="100" height="200" fill="#2070e0"/>
</svg>)";
// The same crate painted green on the left.
constexpr const char* kGreenCrate = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
<rect x="0" y="0" width="100" height="200" fill="#20c040"/><rect x="100" y="0" width="100" height="200" fill="#2070e0"/>
</svg>)";
// A round ball with soft edges on nothing.
constexpr const char* kBall = R"(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="60">
<circle cx="45" cy="30" r="26" fill="#f2a541" fill-opacity="0.7" stroke="#3b2a20" stroke-width="4"/></svg>)";
// A 2 x 2 PNG: a red column and a blue one.
constexpr unsigned char kStripes[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49,
    0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x42, 0xff, 0x19, 0x60, 0x0c, 0x00, 0x43, 0xce, 0x07,
    0xf9, 0x25, 0x02, 0xf9, 0xbe, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The scales handed to each bake. The 200x200 crate therefore gets rasters of 200x200 and 100x100,
// which is what the manifest test looks for.
const std::vector<float> kDensities{1.0f, 0.5f};

// Whether two pictures have the same size and the same pixels.
::testing::AssertionResult SamePixels(const PictureFile::Picture& a, const PictureFile::Picture& b) {
    // Null pixels count as a failure and not as equal, so a picture read with Pixels::Later has to
    // be completed before it is compared.
    if (!a.pixels || !b.pixels) return ::testing::AssertionFailure() << "a picture has no pixels";
    if (a.width != b.width || a.height != b.height)
        return ::testing::AssertionFailure() << a.width << "x" << a.height << " against " << b.width << "x" << b.height;
    if (PictureFile::RowsOf(a.pixels.get()) != PictureFile::RowsOf(b.pixels.get()))
        return ::testing::AssertionFailure() << "the pixels differ";
    return ::testing::AssertionSuccess();
}

// Binary mode keeps the bytes as they are on disk, which matters because the result is hashed and
// patched by offset. A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed at the end of
// the statement and the next read sees the new bytes. The parent folder must exist, since a failed
// write is not reported.
void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Writes v in place, lowest byte first, so 7 becomes 07 00 00 00. It does not grow the string: at
// + 4 must not exceed its size.
void Put32(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
}
// The reverse of Put32: it starts from the highest byte and shifts down to the lowest. The cast to
// unsigned char stops a byte of 0x80 or more from being sign-extended over the bits already
// gathered.
std::uint32_t Get32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

// Fixture that gives each test its own content and bake folders. Members are initialised in the
// order declared, so root has to stay ahead of content and baked, which are built from it.
class BakedPictureTest : public ::testing::Test {
public:
    testing::TestRun run{InstallEngineSystems};
    // The process id and the test name together keep tests that run at the same time in different
    // processes out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("simmer-baked-" + std::to_string(getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path content = root / "content";
    fs::path baked = root / "baked";

    // Creates the folders before writing, because WriteAll does not, and sets the content root
    // once the three pictures are on disk.
    BakedPictureTest() {
        RegisterEngineTypes();
        fs::create_directories(content / "sprites");
        WriteAll(content / "sprites" / "Crate.svg", kCrate);
        WriteAll(content / "sprites" / "Ball.svg", kBall);
        WriteAll(content / "sprites" / "Stripes.png",
                 std::string(reinterpret_cast<const char*>(kStripes), sizeof kStripes));
        AssetDatabase::SetContentRoot(content);
    }
    // The overload taking an error code is used so that a failed removal does not throw out of the
    // destructor.
    ~BakedPictureTest() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // Bakes the current content at kDensities and fails the test on any error. The message is only
    // evaluated when the expectation fails, so front() is not reached on an empty list. It does
    // not choose the folder to read from; tests do that with UseBakedFolder.
    PictureBake::Report Bake() {
        PictureBake::Report report = PictureBake::Run(baked, kDensities);
        EXPECT_TRUE(report.errors.empty()) << report.errors.front();
        return report;
    }
    // The raster file a picture's current content is baked into.
    fs::path BakedFileOf(const std::string& contentPath) {
        // The name comes from a hash of the source's bytes at the time of the call. After the
        // source is edited this gives a different path, so a test that needs the old file must ask
        // for it before the edit.
        return baked / RasterFile::NameOf(RasterFile::HashOf(ReadAll(content / contentPath)));
    }
    // The reference the baked pictures are held against. Pixels::Rasterised asks for rasterising
    // even while a baked folder is in use.
    static PictureFile::Picture Rasterised(const std::string& path, float scale) {
        std::string error;
        PictureFile::Picture picture = PictureFile::ReadScaled(path, scale, error, Pixels::Rasterised);
        EXPECT_TRUE(picture.pixels) << error;
        return picture;
    }
    // Reads as the engine would, with the baked folder if one is set. With Pixels::Later a baked
    // picture may arrive without pixels, so either pixels or the baked flag counts as success.
    static PictureFile::Picture Read(const std::string& path, float scale, Pixels pixels = Pixels::Now) {
        std::string error;
        PictureFile::Picture picture = PictureFile::ReadScaled(path, scale, error, pixels);
        EXPECT_TRUE(picture.pixels || picture.baked) << error;
        return picture;
    }
    std::vector<std::string> LinesContaining(const std::string& text) const {
        std::vector<std::string> found;
        for (const std::string& line : run.Lines())
            if (line.find(text) != std::string::npos) found.push_back(line);
        return found;
    }
};

TEST_F(BakedPictureTest, BakedPicturesHoldWhatRasterisingGivesPixelForPixel) {
    Bake();
    PictureFile::UseBakedFolder(baked.string());
    ASSERT_EQ(PictureFile::BakedFolder(), baked.string());
    struct Case {
        const char* path;
        float scale;
        int width;  // of the pixels
        int height;
        bool opaque;
    };
    // Vector art scales with the density, so the 90x60 ball at 0.5 is 45x30, while the PNG stays
    // 2x2 at both scales. The opaque flag has to match what the picture really holds: false for
    // the ball with its soft edge.
    const Case cases[] = {
        {"sprites/Crate.svg", 1, 200, 200, true},       {"sprites/Crate.svg", 0.5f, 100, 100, true},
        {"sprites/Ball.svg", 1, 90, 60, false},         {"sprites/Ball.svg", 0.5f, 45, 30, false},
        {"sprites/Stripes.png", 1, 2, 2, true},         {"sprites/Stripes.png", 0.5f, 2, 2, true},  // not vector art
        {"sprites/Crate.svg", 1.0004f, 200, 200, true},  // about 1 is the own size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.path << " at " << c.scale);
        const PictureFile::Picture picture = Read(c.path, c.scale);
        EXPECT_TRUE(picture.baked) << picture.notBaked;
        EXPECT_EQ(picture.notBaked, "");
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        EXPECT_TRUE(picture.opaqueKnown);
        EXPECT_EQ(picture.opaque, c.opaque);
        EXPECT_TRUE(SamePixels(picture, Rasterised(c.path, c.scale)));
        // Left for later, the pixels come out the same when they are filled in.
        PictureFile::Picture later = Read(c.path, c.scale, Pixels::Later);
        EXPECT_TRUE(later.baked);
        EXPECT_FALSE(later.pixels);
        std::string why;
        // Complete fills the pixels of a picture that was read without them; until then SamePixels
        // would refuse it.
        ASSERT_TRUE(PictureFile::Complete(later, why)) << why;
        EXPECT_TRUE(SamePixels(later, picture));
    }
    // Asked for by size, a vector picture baked at that size comes from the bake too.
    std::string error;
    const auto sized = PictureFile::RowsOf(PictureFile::Read("sprites/Ball.svg", error, 45, 30).get());
    PictureFile::UseBakedFolder("");
    EXPECT_EQ(sized, PictureFile::RowsOf(PictureFile::Read("sprites/Ball.svg", error, 45, 30).get()));
    // Half of 90x60 is 45x30, so asking by size and asking by scale must end in the same rows.
    EXPECT_EQ(sized, PictureFile::RowsOf(Rasterised("sprites/Ball.svg", 0.5f).pixels.get()));
}

TEST_F(BakedPictureTest, ASpriteReadsItsBakedPictureQuietly) {
    Bake();
    PictureFile::UseBakedFolder(baked.string());
    Sprite* crate = AssetDatabase::Get<Sprite>("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->pixelSize.x, 200);
    EXPECT_EQ(crate->pixelSize.y, 200);
    PictureFile::Picture picture = crate->TakePicture(1);
    EXPECT_TRUE(picture.baked);
    std::string why;
    // Completed first, because the picture taken from the sprite may still be without its pixels.
    ASSERT_TRUE(PictureFile::Complete(picture, why)) << why;
    EXPECT_TRUE(SamePixels(picture, Rasterised("sprites/Crate.svg", 1)));
    EXPECT_TRUE(LinesContaining("rasterised").empty());
}

// A picture whose content changed since the bake has no baked file of that content: it is
// rasterised from what it holds now, and says so. Baking again replaces the old file.
TEST_F(BakedPictureTest, ChangedContentIsRasterisedUntilBakedAgain) {
    Bake();
    // Taken before the source is overwritten: afterwards BakedFileOf gives the name for the green
    // crate.
    const fs::path oldFile = BakedFileOf("sprites/Crate.svg");
    ASSERT_TRUE(fs::exists(oldFile));
    WriteAll(content / "sprites" / "Crate.svg", kGreenCrate);
    PictureFile::UseBakedFolder(baked.string());

    const PictureFile::Picture picture = Read("sprites/Crate.svg", 1);
    EXPECT_FALSE(picture.baked);
    EXPECT_FALSE(picture.bakeCorrupt);
    // The file named in the reason is that of the new content's hash, which is why BakedFileOf is
    // called again here instead of using oldFile.
    EXPECT_EQ(picture.notBaked, "none was baked of it as it is now, new or changed since the build (there is no " +
                                    BakedFileOf("sprites/Crate.svg").filename().string() + ")");
    EXPECT_TRUE(SamePixels(picture, Rasterised("sprites/Crate.svg", 1)));
    ASSERT_NE(AssetDatabase::Get<Sprite>("Crate"), nullptr);
    // The list must hold exactly this line, so the direct reads above add none of their own; the
    // line comes with loading the sprite.
    EXPECT_EQ(LinesContaining("rasterised"),
              std::vector<std::string>{"sprites/Crate.svg: /: rasterised at load, not read from the baked pictures: " +
                                       picture.notBaked});

    const PictureBake::Report again = Bake();
    // Only the crate's content changed, so one file is written and its predecessor removed; the
    // ball and the stripes keep theirs. The read below then finds the new file without another
    // call to UseBakedFolder.
    EXPECT_EQ(again.written, 1);
    EXPECT_EQ(again.removed, 1);
    EXPECT_FALSE(fs::exists(oldFile));
    EXPECT_TRUE(Read("sprites/Crate.svg", 1).baked);
}

TEST_F(BakedPictureTest, ADensityThatWasNotBakedIsRasterised) {
    Bake();
    PictureFile::UseBakedFolder(baked.string());
    // 200 times 0.75 is 150, a size that is not among the baked 200x200 and 100x100. A missing
    // size is an ordinary fallback, so bakeCorrupt stays false.
    const PictureFile::Picture picture = Read("sprites/Crate.svg", 0.75f);
    EXPECT_FALSE(picture.baked);
    EXPECT_FALSE(picture.bakeCorrupt);
    EXPECT_EQ(picture.notBaked, "it is not baked for 150x150");
    EXPECT_EQ(picture.scale, 0.75f);
    EXPECT_TRUE(SamePixels(picture, Rasterised("sprites/Crate.svg", 0.75f)));
}

// A raster file that is not what it says is not trusted: the picture is rasterised and the
// reason given. Offsets are those of the format: a 40-byte header, then 40 bytes a picture.
TEST_F(BakedPictureTest, RasterFilesThatCannotBeTrustedAreRejected) {
    Bake();
    PictureFile::UseBakedFolder(baked.string());
    const fs::path file = BakedFileOf("sprites/Ball.svg");
    const std::string good = ReadAll(file);
    // Byte 64: the field at 24 in the first picture's entry, holding where that picture's data
    // starts in the file.
    const std::size_t firstOffset = Get32(good, 40 + 24);
    struct Case {
        const char* what;
        std::function<void(std::string&)> spoil;
        const char* because;
        bool corrupt;
    };
    // Each case damages one thing and names a piece of the reason expected. Cutting to 80 bytes
    // leaves the header and one entry, though the ball is baked at two sizes. The overlong run
    // keeps the word's top bit and sets the rest to 0x7fffff, or 8388607 pixels, where the ball
    // has at most 5400. Only a different rasteriser number is not called corrupt: such a file is
    // out of date, not damaged.
    const Case cases[] = {
        {"cut short", [](std::string& b) { b.resize(20); }, "too short", true},
        {"another kind of file", [](std::string& b) { b[0] = 'X'; }, "not a raster file", true},
        {"another format", [](std::string& b) { Put32(b, 8, 7); }, "not a raster file", true},
        {"another rasteriser", [](std::string& b) { Put32(b, 12, Get32(b, 12) + 1); }, "another version", false},
        {"another content's hash", [](std::string& b) { b[16] = static_cast<char>(b[16] ^ 1); }, "other content", true},
        {"no own size", [](std::string& b) { Put32(b, 24, 0); }, "out of range", true},
        {"too many pictures", [](std::string& b) { Put32(b, 32, 100000); }, "out of range", true},
        {"its list of pictures cut", [](std::string& b) { b.resize(40 + 40); }, "shorter than its header", true},
        {"a picture past its end", [](std::string& b) { Put32(b, 40 + 24, 1u << 30); }, "outside the file", true},
        {"a picture longer than the file", [](std::string& b) { Put32(b, 40 + 32, 1u << 30); }, "outside the file",
         true},
        {"a huge picture", [](std::string& b) { Put32(b, 40 + 8, 70000); }, "out of range", true},
        {"cut in its pixels", [](std::string& b) { b.resize(b.size() - 8); }, "outside the file", true},
        {"a pixel changed", [&](std::string& b) { b[firstOffset + 4] = static_cast<char>(b[firstOffset + 4] ^ 0x10); },
         "checksum", true},
        {"a run too long",
         [&](std::string& b) { Put32(b, firstOffset, (Get32(b, firstOffset) & 0x80000000u) | 0x7fffff); },
         "do not fill", true},
    };
    const PictureFile::Picture rasterised = Rasterised("sprites/Ball.svg", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh copy of the good bytes, so damage does not add up from
        // one case to the next.
        std::string spoilt = good;
        c.spoil(spoilt);
        WriteAll(file, spoilt);
        const PictureFile::Picture picture = Read("sprites/Ball.svg", 1);
        EXPECT_FALSE(picture.baked);
        EXPECT_EQ(picture.bakeCorrupt, c.corrupt);
        EXPECT_NE(picture.notBaked.find(c.because), std::string::npos) << picture.notBaked;
        EXPECT_TRUE(SamePixels(picture, rasterised));
    }
    // With the good bytes back the picture is read from the bake again, so an earlier rejection
    // does not stick to the file.
    WriteAll(file, good);
    EXPECT_TRUE(Read("sprites/Ball.svg", 1).baked);
}

// Pixels left for later are checked when they are read into the texture: a file spoilt
// after its header was read is found out there, and the picture drawn from its SVG.
TEST_F(BakedPictureTest, PixelsFoundSpoiltWhenTheTextureIsMadeAreRasterisedInstead) {
    Bake();
    PictureFile::UseBakedFolder(baked.string());
    std::unique_ptr<Display> display = Display::OpenHeadless({});
    Scene& scene = run.NewScene();
    SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* box = scene.CreateObject("Crate", canvas);
    auto* rect = box->AddComponent<UiRect>();
    // Anchored at zero with offset 100 and size 200, the box spans 100 to 300 both ways. The point
    // (150, 200) read back below is therefore in its left, orange half.
    rect->anchorFrom = rect->anchorTo = rect->origin = {0, 0};
    rect->offset = {100, 100};
    rect->size = {200, 200};
    Image* image = box->AddComponent<Image>();
    // The sprite has to be loaded before the file is spoilt below and the frame drawn after it; in
    // any other order the damage would not be met at the moment the texture is made.
    image->sprite = AssetDatabase::Get<Sprite>("Crate");
    ASSERT_NE(image->sprite, nullptr);

    const fs::path file = BakedFileOf("sprites/Crate.svg");
    std::string bytes = ReadAll(file);
    const std::size_t firstOffset = Get32(bytes, 40 + 24);
    // Flipping 0x40 moves a byte by 64 steps, far beyond the two steps of 255 allowed below, so
    // drawing the spoilt pixels would not pass for the right colour.
    bytes[firstOffset + 4] = static_cast<char>(bytes[firstOffset + 4] ^ 0x40);  // the left half's orange
    WriteAll(file, bytes);
    display->Renderer().DrawFrame();

    const Color left = display->ReadPixel(150, 200);
    EXPECT_NEAR(left.r, 0xe0 / 255.0f, 2 / 255.0f);
    EXPECT_NEAR(left.g, 0x70 / 255.0f, 2 / 255.0f);
    EXPECT_NEAR(left.b, 0x20 / 255.0f, 2 / 255.0f);
    const auto warnings = LinesContaining("cannot be trusted");
    // One warning only, given when the frame is drawn.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
              "sprites/Crate.svg: /: rasterised, not read from the baked pictures: its baked file cannot be trusted: "
              "its pixels do not match their checksum");
}

TEST_F(BakedPictureTest, AFolderWithoutAFinishedBakeIsReportedOnceAndNotRead) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* line;
    };
    const Case cases[] = {
        {"missing", [] {}, "No baked pictures in '"},
        {"no manifest", [&] { fs::create_directories(baked); }, "No baked pictures in '"},
        {"another format",
         [&] {
             // The folder was removed before this case runs, and WriteAll cannot create it.
             fs::create_directories(baked);
             WriteAll(baked / RasterFile::kManifest, "simmer baked pictures, format 0, SDL_image 1.0.0\n");
         },
         "were made by another rasteriser or format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        // Starts each case from a missing folder, so that what make() builds is all there is.
        fs::remove_all(baked, ignored);
        c.make();
        // Counted just before the folder is chosen, so the lines checked are only those that
        // UseBakedFolder causes.
        const std::size_t before = run.LineCount();
        PictureFile::UseBakedFolder(baked.string());
        // A refused folder is not kept: the setting reads as empty, and later reads do not look
        // there.
        EXPECT_EQ(PictureFile::BakedFolder(), "");
        const auto lines = run.LinesSince(before);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
        // Pictures are rasterised, with no line of their own: there is no bake to fall back from.
        const PictureFile::Picture picture = Read("sprites/Crate.svg", 1);
        EXPECT_FALSE(picture.baked);
        EXPECT_EQ(picture.notBaked, "");
        EXPECT_TRUE(SamePixels(picture, Rasterised("sprites/Crate.svg", 1)));
    }
}

TEST_F(BakedPictureTest, BakingAgainKeepsWhatIsThereAndRemovesWhatIsGone) {
    const PictureBake::Report first = Bake();
    // Three source pictures give three files, although the vector ones are baked at two sizes: the
    // sizes of a picture share one file.
    EXPECT_EQ(first.pictures, 3);
    EXPECT_EQ(first.written, 3);
    // Two files the bake did not make in this run: a foreign one that must survive, and a partial
    // raster file that must be gone by the end. Clearing the partial one does not show up in the
    // removed counts below.
    WriteAll(baked / "notes.txt", "kept");
    WriteAll(baked / "0123456789abcdef.raster.partial", "half");
    const auto ballFile = BakedFileOf("sprites/Ball.svg");
    const auto written = fs::last_write_time(ballFile);

    const PictureBake::Report second = Bake();
    EXPECT_EQ(second.written, 0);
    EXPECT_EQ(second.removed, 0);
    // An unchanged write time shows that the file was left alone, not rewritten with the same
    // bytes.
    EXPECT_EQ(fs::last_write_time(ballFile), written);

    fs::remove(content / "sprites" / "Ball.svg");
    // Set again after the file is deleted and before the bake that must no longer count it.
    AssetDatabase::SetContentRoot(content);
    const PictureBake::Report third = Bake();
    EXPECT_EQ(third.pictures, 2);
    EXPECT_EQ(third.removed, 1);
    EXPECT_FALSE(fs::exists(ballFile));
    EXPECT_TRUE(fs::exists(baked / "notes.txt"));
    EXPECT_FALSE(fs::exists(baked / "0123456789abcdef.raster.partial"));
    const std::string manifest = ReadAll(baked / RasterFile::kManifest);
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // manifest begins with the expected line.
    EXPECT_EQ(manifest.rfind(RasterFile::ManifestLine(), 0), 0u);
    EXPECT_NE(manifest.find(" sprites/Crate.svg 200x200 100x100\n"), std::string::npos) << manifest;
    EXPECT_EQ(manifest.find("Ball"), std::string::npos);
}

// Runs of every length, pictures of one colour and of no two alike: what is written reads back.
TEST_F(BakedPictureTest, RasterFilesReadBackWhatWasWritten) {
    // The asked size is the key Find looks a raster up by and need not match the pixels: 100x53
    // finds a picture of 97x53. The first picture is stored under 0x0, with pixels of the file's
    // own 300x200.
    struct Made {
        int width, height, askedWidth, askedHeight;
        bool opaque;
        std::vector<std::uint32_t> pixels;
    };
    auto make = [](int w, int h, int askedW, int askedH, bool opaque, const std::function<std::uint32_t(int)>& pixel) {
        Made m{w, h, askedW, askedH, opaque, {}};
        for (int i = 0; i < w * h; ++i) m.pixels.push_back(pixel(i));
        return m;
    };
    // One colour throughout makes a single long run. In the second picture the multiplier is odd,
    // so different indexes give different values modulo 2^32 and no two pixels are alike.
    const Made made[] = {
        make(300, 200, 0, 0, true, [](int) { return 0xff336699u; }),
        make(17, 31, 17, 31, false, [](int i) { return static_cast<std::uint32_t>(i) * 2654435761u; }),
        // Runs of 1, 2, 3, ... pixels, so that short and long runs and pixels as they are all meet.
        make(97, 53, 100, 53, false,
             [](int i) {
                 // Takes off runs of 1, 2, 3 and so on until i falls inside one: pixel 0 is in run
                 // 1, pixels 1 and 2 in run 2, pixels 3 to 5 in run 3. Neighbouring runs differ in
                 // run % 5 and so in colour.
                 int run = 1;
                 while (i >= run) i -= run++;
                 return static_cast<std::uint32_t>(run % 5) * 0x10203040u;
             }),
    };
    std::vector<RasterFile::Picture> pictures;
    // The entries point at the pixels inside made and do not copy them here, so made must outlive
    // the call to Write.
    for (const Made& m : made) pictures.push_back({&m.pixels, m.width, m.height, m.askedWidth, m.askedHeight});
    const fs::path file = root / "pictures.raster";
    fs::create_directories(root);
    std::string error;
    // The 42 stands for the content's hash. Open has to be given the same value, and is refused
    // with 43 at the end.
    ASSERT_TRUE(RasterFile::Write(file.string(), 42, 300, 200, pictures, error)) << error;
    std::string why;
    // Starts as true so that the check below proves Open cleared it.
    bool corrupt = true;
    const auto read = RasterFile::Open(file.string(), 42, why, corrupt);
    ASSERT_TRUE(read) << why;
    EXPECT_FALSE(corrupt);
    EXPECT_EQ(read->OwnWidth(), 300);
    EXPECT_EQ(read->OwnHeight(), 200);
    ASSERT_EQ(read->Rasters().size(), 3u);
    for (const Made& m : made) {
        SCOPED_TRACE(::testing::Message() << m.askedWidth << "x" << m.askedHeight);
        const RasterFile::Raster* raster = read->Find(m.askedWidth, m.askedHeight);
        ASSERT_NE(raster, nullptr);
        EXPECT_EQ(raster->width, m.width);
        EXPECT_EQ(raster->height, m.height);
        EXPECT_EQ(raster->opaque, m.opaque);
        std::vector<std::uint32_t> packed(m.pixels.size());
        // The pitch is in bytes, four to a pixel, while the buffer is sized in pixels.
        ASSERT_TRUE(read->Fill(*raster, packed.data(), m.width * 4, why)) << why;
        EXPECT_EQ(packed, m.pixels);
        // Into rows wider than the picture, as a texture may have them.
        const int pitchWords = m.width + 3;
        std::vector<std::uint32_t> rows(static_cast<std::size_t>(pitchWords) * static_cast<std::size_t>(m.height));
        ASSERT_TRUE(read->Fill(*raster, rows.data(), pitchWords * 4, why)) << why;
        for (int y = 0; y < m.height; ++y) {
            EXPECT_TRUE(std::equal(m.pixels.begin() + y * m.width, m.pixels.begin() + (y + 1) * m.width,
                                   rows.begin() + y * pitchWords))
                << "row " << y;
        }
        // Made a share at a time, as a large picture is spread over frames: the same pixels,
        // whatever the share, runs cut anywhere.
        for (const std::size_t share : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{1000}}) {
            SCOPED_TRACE(::testing::Message() << "in shares of " << share);
            // Filled beforehand with a marker, so that pixels skipped by the filling show up in
            // the comparison.
            std::vector<std::uint32_t> shared(m.pixels.size(), 0xdeadbeefu);
            RasterFile::Filling filling;
            ASSERT_TRUE(filling.Begin(*read, *raster, shared.data(), why)) << why;
            std::size_t calls = 0;
            // A share of 1 needs as many calls as there are pixels, so the bound leaves room for
            // that and still ends a filling that does not finish.
            while (!filling.Done() && calls <= m.pixels.size()) {
                ASSERT_TRUE(filling.Continue(share, why)) << why;
                EXPECT_LE(filling.Written(), (calls + 1) * share);
                ++calls;
            }
            EXPECT_TRUE(filling.Done());
            // The division rounded up: 527 pixels in shares of 7 take (527 + 6) / 7 = 76 calls.
            // Each call but the last must therefore write its full share, and no extra call is
            // needed to reach Done.
            EXPECT_EQ(calls, (m.pixels.size() + share - 1) / share);
            EXPECT_EQ(shared, m.pixels);
        }
    }
    // Spoilt runs are found out in shares too, and the filling never says it is done.
    const RasterFile::Raster* last = read->Find(100, 53);
    ASSERT_NE(last, nullptr);
    std::string bytes = ReadAll(file);
    // Where the last four-byte word of this picture's data starts.
    const std::size_t lastWords = last->offset + last->length - 4;
    struct Spoil {
        const char* what;
        std::uint32_t word;
        const char* because;
    };
    for (const Spoil& spoil : {Spoil{"a pixel changed", Get32(bytes, lastWords) ^ 0x10u, "checksum"},
                               Spoil{"a run past the picture", 0x7fffffu, "do not fill"}}) {
        SCOPED_TRACE(spoil.what);
        std::string spoilt = bytes;
        // The overlong run replaces the first word, where a run begins, and claims 8388607 pixels
        // where the picture has 5141. The changed pixel goes into the last word, so it can only be
        // noticed once the data has been read to its end.
        Put32(spoilt, spoil.word == 0x7fffffu ? static_cast<std::size_t>(last->offset) : lastWords, spoil.word);
        const fs::path spoiltFile = root / "spoilt.raster";
        WriteAll(spoiltFile, spoilt);
        const auto reopened = RasterFile::Open(spoiltFile.string(), 42, why, corrupt);
        // Opening still succeeds: damage in the pixel data is found when they are filled in, not
        // here.
        ASSERT_TRUE(reopened) << why;
        std::vector<std::uint32_t> shared(static_cast<std::size_t>(last->width) *
                                          static_cast<std::size_t>(last->height));
        RasterFile::Filling filling;
        ASSERT_TRUE(filling.Begin(*reopened, *reopened->Find(100, 53), shared.data(), why)) << why;
        bool failed = false;
        // Shares of 64 need 81 calls for 5141 pixels. The loop stops at the first failure, and the
        // bound on calls ends it if neither a failure nor Done ever comes.
        for (std::size_t calls = 0; !failed && !filling.Done() && calls <= shared.size(); ++calls) {
            failed = !filling.Continue(64, why);
        }
        EXPECT_TRUE(failed);
        EXPECT_FALSE(filling.Done());
        EXPECT_NE(why.find(spoil.because), std::string::npos) << why;
    }
    // A size that was not stored gives null, not the nearest raster.
    EXPECT_EQ(read->Find(1, 1), nullptr);
    EXPECT_FALSE(RasterFile::Open(file.string(), 43, why, corrupt));
    // A file whose hash is not the one asked for counts as corrupt, as with the other content's
    // hash in the rejection test.
    EXPECT_TRUE(corrupt);
    // Names say nothing of the content but its hash.
    EXPECT_EQ(RasterFile::NameOf(0x00ab), "00000000000000ab.raster");
}

}  // namespace
}  // namespace simmer
