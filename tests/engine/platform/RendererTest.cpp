/*
 * Draws small scenes through the engine's renderer without a window and checks the pixels that
 * come out, one GoogleTest case per behaviour. A shared fixture writes a few pictures to a
 * temporary content folder, opens a headless display and gives helpers that build UI images and
 * world sprites. A test sets up objects, draws a frame, then compares single pixels, whole
 * pictures or counts of inked pixels with what is wanted. Changes to the scene show up only after
 * another draw, so the order of change, draw and read matters throughout. Some tests open further
 * displays, which draw the same scene at another size or through SDL's own blending. One last test
 * needs no scene and checks the arithmetic for picture sizes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>

#include "engine/data/AssetDatabase.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/EngineTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/CanvasParticles.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/PixelMath.h"
#include "engine/testing/TestRun.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace simmer {
namespace {

namespace fs = std::filesystem;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
// Orange and sky equal the fills #e07020 and #2070e0 in the SVG texts below: 0xe0 is 224, so red
// is 224 / 255. Change a fill there and the colour here has to follow, or the sprite checks fail.
constexpr Color kOrange{0xe0 / 255.0f, 0x70 / 255.0f, 0x20 / 255.0f, 1};
constexpr Color kSky{0x20 / 255.0f, 0x70 / 255.0f, 0xe0 / 255.0f, 1};

// An SVG with an orange left half and a blue right half.
constexpr const char* kCrate = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
<rect x="0" y="0" width="100" height="200" fill="#e07020"/><rect x="100" y="0" width="100" height="200" fill="#2070e0"/>
</svg>)";

// A 2 x 2 PNG: a red column and a blue one.
// A 40 x 40 frame: 10 pixels of orange round a sky-blue middle.
constexpr const char* kFrame = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
<rect width="40" height="40" fill="#e07020"/><rect x="10" y="10" width="20" height="20" fill="#2070e0"/>
</svg>)";
// Every share of see-through from none to all, over colours that change both ways.
constexpr const char* kGlass = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="90"><defs>
<linearGradient id="a" x1="0" x2="1"><stop offset="0" stop-color="#ff2000" stop-opacity="0"/>
<stop offset="1" stop-color="#20a0ff" stop-opacity="1"/></linearGradient>
<linearGradient id="b" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/>
<stop offset="1" stop-color="#003000" stop-opacity="0.1"/></linearGradient></defs>
<rect width="120" height="90" fill="url(#a)"/><circle cx="60" cy="45" r="40" fill="url(#b)"/></svg>)svg";
// A disc of radius 80 in the middle of a 200 x 200 picture.
constexpr const char* kBall = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
<circle cx="100" cy="100" r="80" fill="#e07020"/></svg>)";
// An opaque backdrop the size of the screen.
constexpr const char* kWall = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920">
<rect width="1080" height="1920" fill="#d9c2a0"/><rect y="1000" width="1080" height="920" fill="#8a5a3c"/></svg>)";
// Written to disk byte for byte by the fixture and loaded as the sprite "Stripes", the one bitmap
// among the test pictures. The tests rely on its size of 2 x 2 pixels, on red at the upper left
// and on blue at the lower right.
constexpr unsigned char kStripes[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49,
    0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x42, 0xff, 0x19, 0x60, 0x0c, 0x00, 0x43, 0xce, 0x07,
    0xf9, 0x25, 0x02, 0xf9, 0xbe, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Compares red, green and blue and leaves alpha out, so two colours that differ in alpha alone
// count as near. The default lets a channel be off by 3 of 255, room for rounding in blends; tests
// that sample turned or curved edges pass a wider one.
bool Near(Color a, Color b, float tolerance = 3 / 255.0f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

// Anticlockwise, as transforms turn.
Vec2 Turned(Vec2 v, float degrees) {
    // The usual rotation matrix, with y pointing up: {1, 0} turned by 90 degrees becomes {0, 1},
    // and a negative angle turns clockwise.
    const float r = degrees * math::kDegToRad;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

// Writes a colour as hex for failure messages, so kOrange reads "#e07020". Alpha is not shown.
std::string Describe(Color c) {
    // For channels from 0 to 1 the text takes 7 characters and the closing zero. A channel outside
    // that range would print more digits, and snprintf then cuts the text to the buffer instead of
    // running past it.
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return text;
}

// Gives each test a fresh scene with one canvas, a content folder of its own and a display with
// fonts. Positions in the tests are in logical units of a 1080 x 1920 screen counted from the
// lower left, which on this display are also its pixels.
class RendererTest : public ::testing::Test {
public:
    // Members are built in the order they stand and torn down in reverse. The run has to come
    // before the scene, which is taken from it, and the display goes away while the run still
    // exists.
    testing::TestRun run{InstallEngineSystems};
    Scene& scene = run.NewScene();
    fs::path content;
    // Default settings, so the renderer blends by hand; tests that want SDL's own drawing open a
    // second display with drawByHand off.
    std::unique_ptr<Display> display = Display::OpenHeadless({});
    // The parent Box falls back on when it is given none. It is set at the end of the constructor,
    // so helpers that build UI can't be used before that.
    SceneObject* canvas = nullptr;

    RendererTest() {
        // The process id and the test's name go into the folder's name, so tests run side by side
        // in several processes don't write over or delete each other's pictures.
        content = fs::temp_directory_path() / ("simmer-render-" + std::to_string(getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        RegisterEngineTypes();
        fs::create_directories(content / "sprites");
        // Each stream is a temporary that closes at the end of its statement, so the pictures are
        // complete on disk by the time the content root is pointed at them. The file's stem is the
        // name tests ask for: Crate.svg is Get<Sprite>("Crate").
        std::ofstream(content / "sprites" / "Crate.svg") << kCrate;
        std::ofstream(content / "sprites" / "Frame.svg") << kFrame;
        std::ofstream(content / "sprites" / "Glass.svg") << kGlass;
        std::ofstream(content / "sprites" / "Wall.svg") << kWall;
        std::ofstream(content / "sprites" / "Ball.svg") << kBall;
        // Binary mode keeps the bytes from being changed as line ends on systems that do so. The
        // sizeof gives the length in bytes because kStripes is an array here, not a pointer.
        std::ofstream(content / "sprites" / "Stripes.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(kStripes), sizeof kStripes);
        AssetDatabase::SetContentRoot(content);
        // Fonts come from the project's real content, not from the temporary folder. They are set
        // per renderer, so a further display that is to draw text needs this call too.
        display->Renderer().SetFontFolders({fs::path(SIMMER_CONTENT_DIR) / "fonts"});
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    ~RendererTest() override {
        // The overload with an error code doesn't throw when a file can't be removed. An exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(content, ignored);
    }

    // Draws the scene as it stands now, without a step of the engine. Reads by At and ExpectAt
    // show the last frame drawn, so a change made after Draw is not in them.
    void Draw() { display->Renderer().DrawFrame(); }
    Color At(int x, int y) { return display->ReadPixel(x, y); }
    // Reports the point, the colour found and the colour wanted, and lets the test go on, so one
    // run can show several wrong points.
    void ExpectAt(int x, int y, Color want) {
        const Color got = At(x, y);
        EXPECT_TRUE(Near(got, want)) << "at " << x << "," << y << ": " << Describe(got) << ", not " << Describe(want);
    }

    // Makes an object with a UiRect that covers `rect`, measured from the lower left of its
    // parent, or of the canvas when no parent is given. It draws nothing itself; Fill adds the
    // image.
    SceneObject* Box(const char* name, Rect rect, SceneObject* parent = nullptr) {
        SceneObject* object = scene.CreateObject(name, parent ? parent : canvas);
        auto* r = object->AddComponent<UiRect>();
        // With both anchors and the origin at the lower left corner, the offset is the rectangle's
        // own lower left corner. A test that moves the origin later has to work out the offset
        // anew, or the rectangle shifts.
        r->anchorFrom = r->anchorTo = r->origin = {0, 0};
        r->offset = {rect.x, rect.y};
        r->size = {rect.width, rect.height};
        return object;
    }
    // With no sprite set the image is a plain rectangle of `color`; once a test gives it a sprite,
    // the colour becomes a tint, and white leaves the picture as it is. Objects made later lie on
    // top of earlier ones of the same parent.
    Image* Fill(const char* name, Rect rect, Color color, SceneObject* parent = nullptr) {
        auto* image = Box(name, rect, parent)->AddComponent<Image>();
        image->color = color;
        return image;
    }
    Sprite* Crate() { return AssetDatabase::Get<Sprite>("Crate"); }
    Sprite* Glass() { return AssetDatabase::Get<Sprite>("Glass"); }
    // Places a sprite by its middle, in world units. With the camera at the origin and its default
    // view, one unit is one pixel and world (0, 0) is the screen's (540, 960), so a sprite at
    // (200, 300) is centred on (740, 1260).
    SpriteRenderer* WorldSprite(const char* name, Sprite* sprite, Vec2 position, float scale = 1) {
        SceneObject* object = scene.CreateObject(name);
        object->transform.SetPosition(position);
        object->transform.SetLocalScale({scale, scale});
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->sprite = sprite;
        return renderer;
    }
    // Where two pictures first differ inside `area` ("" when they are the same) by more than
    // `tolerance` of 255 in a channel, row by row from the bottom left.
    static std::string FirstDifference(Display& a, Display& b, Rect area, int tolerance = 0) {
        // The gap is rounded to whole steps of 255 before it is compared, so channels of 10 and 12
        // pass with a tolerance of 2 and fail with 1. Unlike Near, the caller below checks alpha
        // as well.
        const auto apart = [tolerance](float p, float q) { return std::abs(std::lround((p - q) * 255)) > tolerance; };
        // The right and top edges are left out: {90, 90, 320, 220} reads 90 to 409 across and 90
        // to 309 up. An area of no width or height compares nothing and gives "".
        for (int y = static_cast<int>(area.y); y < area.y + area.height; ++y) {
            for (int x = static_cast<int>(area.x); x < area.x + area.width; ++x) {
                const Color p = a.ReadPixel(x, y);
                const Color q = b.ReadPixel(x, y);
                if (apart(p.r, q.r) || apart(p.g, q.g) || apart(p.b, q.b) || apart(p.a, q.a)) {
                    return "at " + std::to_string(x) + "," + std::to_string(y) + ": " + Describe(p) + " and " +
                           Describe(q) + " (alpha " + std::to_string(p.a) + " and " + std::to_string(q.a) + ")";
                }
            }
        }
        return "";
    }
    // The same over the whole picture.
    std::string FirstDifference(Display& a, Display& b, int tolerance = 0) {
        const fs::path one = content / "one.png";
        const fs::path other = content / "other.png";
        std::string error;
        // A failed save comes back as text, so a test that expects "" fails with the reason. The
        // second picture is not tried when the first can't be saved.
        if (!a.SaveScreenshot(one, error) || !b.SaveScreenshot(other, error)) return "no picture: " + error;
        auto bytes = [](const fs::path& file) {
            std::ifstream in(file, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        // Equal files mean equal pictures, which spares reading 1080 x 1920, over two million,
        // pixels one by one from each display.
        if (bytes(one) == bytes(other)) return "";
        // The size is taken from the first display, so both are expected to have the same output
        // size.
        const std::string where = FirstDifference(
            a, b, {0, 0, static_cast<float>(a.OutputWidth()), static_cast<float>(a.OutputHeight())}, tolerance);
        // With a tolerance, files that differ while the pixels stay within it are fine and give
        // "". Without one, that same case is reported, since the files should then have matched.
        return where.empty() && tolerance == 0 ? "the files differ, not the pixels" : where;
    }
    Camera* MainCamera() { return scene.CreateObject("Camera")->AddComponent<Camera>(); }
    // Pixels in a rectangle that are not the background.
    int InkIn(Rect r, Color background) {
        int ink = 0;
        for (int y = static_cast<int>(r.y); y < r.y + r.height; y += 2) {
            for (int x = static_cast<int>(r.x); x < r.x + r.width; x += 2) ink += Near(At(x, y), background) ? 0 : 1;
        }
        return ink;
    }
};

TEST_F(RendererTest, FilledImagesShowOnlyTheirShare) {
    // One way of filling, with points that have to be red and points that have to stay background.
    // The same image is used for all cases, so each case sets type, method and share.
    struct Case {
        Image::Type type;
        Image::FillMethod method;
        float fill;
        std::vector<Vec2> inside;
        std::vector<Vec2> outside;
    };
    // The rectangle spans 100..300 on both axes.
    const Case cases[] = {
        {Image::Type::Filled, Image::FillMethod::Horizontal, 0.25f, {{110, 200}, {145, 290}}, {{160, 200}, {290, 110}}},
        {Image::Type::Filled, Image::FillMethod::Vertical, 0.25f, {{200, 110}, {290, 145}}, {{200, 160}, {110, 290}}},
        // Radial: from twelve o'clock, clockwise.
        {Image::Type::Filled, Image::FillMethod::Clockwise, 0.25f, {{250, 250}, {210, 290}}, {{150, 250}, {250, 150}}},
        {Image::Type::Filled, Image::FillMethod::Clockwise, 0.75f, {{250, 150}, {150, 150}}, {{150, 250}, {190, 290}}},
        {Image::Type::Filled, Image::FillMethod::Horizontal, 0, {}, {{110, 200}}},
        {Image::Type::Simple, Image::FillMethod::Horizontal, 0.25f, {{110, 200}, {290, 290}}, {}},
    };
    Image* image = Fill("Bar", {100, 100, 200, 200}, kRed);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "method " << static_cast<int>(c.method) << " fill " << c.fill);
        image->type = c.type;
        image->fillMethod = c.method;
        image->fill = c.fill;
        Draw();
        for (Vec2 p : c.inside) ExpectAt(static_cast<int>(p.x), static_cast<int>(p.y), kRed);
        for (Vec2 p : c.outside) ExpectAt(static_cast<int>(p.x), static_cast<int>(p.y), Renderer2D::kBackground);
    }
}

TEST_F(RendererTest, AFilledSpriteIsCutNotSquashed) {
    // White as the tint keeps the sprite's own colours, so they can be compared with kOrange and
    // kSky.
    Image* image = Fill("Crate", {100, 100, 200, 200}, {1, 1, 1, 1});
    image->sprite = Crate();
    image->type = Image::Type::Filled;
    image->fill = 0.5f;
    Draw();
    ExpectAt(110, 200, kOrange);
    ExpectAt(190, 200, kOrange);  // squashed, the blue half would show here
    ExpectAt(210, 200, Renderer2D::kBackground);
    // The share stays at a half, now counted from the bottom: the image shows from 100 to 200 up,
    // with both colours side by side.
    image->fillMethod = Image::FillMethod::Vertical;
    Draw();
    ExpectAt(110, 150, kOrange);
    ExpectAt(290, 150, kSky);
    ExpectAt(200, 250, Renderer2D::kBackground);
}

// Sliced, a frame keeps its own thickness on every side however it is stretched;
// simple, it stretches with the picture.
TEST_F(RendererTest, SlicedImagesKeepTheirFrameThicknessAndSimpleOnesStretch) {
    // How the frame picture has to look for one image type: points on the orange rim and points in
    // the sky-blue middle.
    struct Case {
        const char* name;
        Image::Type type;
        Vec2 border;
        std::vector<Vec2> frame;   // orange
        std::vector<Vec2> middle;  // sky
    };
    // The rectangle spans 100..500 across and 100..300 up: ten times and five
    // times the picture's size.
    const Case cases[] = {
        {"sliced", Image::Type::Sliced, {10, 10},
         {{104, 200}, {496, 200}, {300, 104}, {300, 296}, {104, 104}, {496, 296}},
         {{115, 200}, {485, 200}, {300, 115}, {300, 285}, {115, 115}, {485, 285}}},
        {"simple", Image::Type::Simple, {10, 10},
         {{115, 200}, {485, 200}, {300, 115}, {300, 285}, {190, 140}},
         {{210, 200}, {390, 200}, {300, 160}, {300, 240}}},
    };
    Image* image = Fill("Frame", {100, 100, 400, 200}, {1, 1, 1, 1});
    image->sprite = AssetDatabase::Get<Sprite>("Frame");
    // Stops here if the picture did not load, since each point below would otherwise fail for the
    // same reason.
    ASSERT_NE(image->sprite, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->type = c.type;
        image->sliceBorder = c.border;
        Draw();
        for (Vec2 p : c.frame) ExpectAt(static_cast<int>(p.x), static_cast<int>(p.y), kOrange);
        for (Vec2 p : c.middle) ExpectAt(static_cast<int>(p.x), static_cast<int>(p.y), kSky);
        // Five pixels outside the left and right edges, to show that neither type draws past its
        // rectangle.
        ExpectAt(95, 200, Renderer2D::kBackground);
        ExpectAt(505, 200, Renderer2D::kBackground);
    }
}

// Drawn at a size other than its own, a sprite is drawn from a copy made at that size;
// the picture must look as it would stretched, for vector art and bitmaps alike.
TEST_F(RendererTest, SpritesLookTheSameStretchedOrRedrawnAtTheirSize) {
    // A 200 x 200 picture drawn twice as wide and half as high. The seam between the colours moves
    // to 100 + 400 / 2 = 300, so 290 is orange and 310 is sky.
    Image* crate = Fill("Crate", {100, 100, 400, 100}, {1, 1, 1, 1});
    crate->sprite = Crate();
    Image* stripes = Fill("Stripes", {100, 400, 300, 300}, {1, 1, 1, 1});
    stripes->sprite = AssetDatabase::Get<Sprite>("Stripes");
    ASSERT_NE(stripes->sprite, nullptr);
    EXPECT_EQ(stripes->sprite->pixelSize, (Vec2{2, 2}));
    // The same points are checked on six frames running, so a change in the way the sprite is
    // drawn from one frame to the next can't alter the picture unseen.
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        Draw();
        ExpectAt(110, 150, kOrange);
        ExpectAt(290, 150, kOrange);
        ExpectAt(310, 150, kSky);
        ExpectAt(490, 190, kSky);
        ExpectAt(510, 150, Renderer2D::kBackground);
        ExpectAt(110, 690, kRed);
        ExpectAt(390, 410, kBlue);
        ExpectAt(410, 550, Renderer2D::kBackground);
    }
}

// The picture of a frame depends on that frame alone: a sprite at a size looks the same
// on the first frame it is drawn there as after any run of frames at other sizes.
TEST_F(RendererTest, ASpriteAtASizeLooksTheSameWhateverWasDrawnBefore) {
    MainCamera();
    // The size is left at zero because `show` sets it before each draw.
    Image* image = Fill("Glass", {100, 100, 0, 0}, {1, 1, 1, 1});
    image->sprite = Glass();
    SpriteRenderer* sprite = WorldSprite("Crate", Crate(), {200, 300});
    auto* rect = image->Owner().GetComponent<UiRect>();
    struct Case {
        const char* what;
        Vec2 size;    // the image's, its own is 120 x 90
        float scale;  // the world sprite's
    };
    // Sizes for the image and scales for the world sprite, below, above and at their own size, and
    // one that changes the image's proportions. The histories refer to these by index, so a case
    // added or moved changes what they mean.
    const Case cases[] = {
        {"smaller", {84, 63}, 0.6f},
        {"larger", {300, 200}, 1.7f},
        {"squashed", {160, 40}, 0.35f},
        {"its own", {120, 90}, 1},
    };
    // Frames drawn before, by case; -1 is the size itself, drawn for frames running.
    const std::vector<std::vector<int>> histories = {
        {}, {-1, -1, -1, -1}, {0, 1, 2, 3}, {3, 3, 3, 3, 3}, {1, 2, 1, 2, 0, 3, 1}, {-1, -1, -1, 2, 0, -1, -1, -1}};
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        // Changes the one shared scene that all displays draw. It has to be called before every
        // DrawFrame, since the last history leaves its own sizes behind.
        auto show = [&](const Case& shown) {
            rect->size = shown.size;
            sprite->GetTransform().SetLocalScale({shown.scale, shown.scale});
        };
        // The first frame of a renderer that has drawn nothing else.
        auto fresh = Display::OpenHeadless({});
        show(cases[c]);
        fresh->Renderer().DrawFrame();
        for (const auto& history : histories) {
            SCOPED_TRACE(::testing::Message() << cases[c].what << " after " << history.size() << " other frames");
            // A new display for each history too, so the frames drawn before are exactly those
            // listed.
            auto drawn = Display::OpenHeadless({});
            for (int before : history) {
                // Here -1 picks the case under test and other numbers pick by index. While case 2
                // is tested, {-1, -1, -1, 2, ...} therefore draws case 2 four times running.
                show(cases[before < 0 ? c : static_cast<std::size_t>(before)]);
                drawn->Renderer().DrawFrame();
            }
            show(cases[c]);
            drawn->Renderer().DrawFrame();
            // Round the image (from 100, 100) and the world sprite (at 740, 1260).
            EXPECT_EQ(FirstDifference(*fresh, *drawn, {90, 90, 320, 220}), "");
            EXPECT_EQ(FirstDifference(*fresh, *drawn, {560, 1160, 360, 200}), "");
        }
    }
}

// Drawn by hand into the off-screen picture, a frame has the pixels SDL would draw:
// blended, tinted, faded, cut, sliced, stretched, at the screen's edges, over an opaque
// backdrop (which then needs no clear under it) and over one that leaves a gap.
// The copies by hand blend a picture's own alpha as SDL's x86 blitter does, so that a
// screenshot is the same on every processor. SDL's portable blitter, which it takes on ARM,
// rounds that blend another way (d + (s - d) * a / 256), up to 2 of 255 away.
#if defined(__x86_64__) || defined(__i386__)
constexpr int kSdlBlendRounding = 0;
#else
constexpr int kSdlBlendRounding = 2;
#endif
TEST_F(RendererTest, DrawingByHandGivesThePixelsSdlDraws) {
    Camera* camera = MainCamera();
    // A colour found nowhere on the backdrop, so a strip the wall leaves bare is easy to tell.
    camera->backgroundColor = kBlue;
    SpriteRenderer* wall = WorldSprite("Wall", AssetDatabase::Get<Sprite>("Wall"), {0, 0});
    // Puts the wall beneath the sprites, which keep the default draw order, and so gives them an
    // opaque ground to blend on.
    wall->drawOrder = -10;
    // Each at its own size or drawn larger or smaller; several past an edge of the screen.
    const struct {
        Vec2 position;
        float scale;
        Color color;
    } glasses[] = {
        {{-300, 400}, 1, {1, 1, 1, 1}},       {{-100, 400}, 0.7f, {1, 1, 1, 1}},
        {{120, 400}, 1.6f, {1, 1, 1, 1}},     {{-530, 0}, 1, {1, 1, 1, 1}},
        {{530, -100}, 1.3f, {1, 1, 1, 0.5f}}, {{0, 950}, 1, {0.9f, 0.5f, 0.2f, 1}},
        {{200, -945}, 0.8f, {1, 1, 1, 0.3f}}, {{-250, -300}, 2.5f, {0.4f, 1, 0.7f, 0.8f}},
    };
    for (const auto& g : glasses) WorldSprite("Glass", Glass(), g.position, g.scale)->color = g.color;
    WorldSprite("Turned", Crate(), {300, 200}, 0.5f)->GetTransform().SetRotation(30);
    WorldSprite("Flipped", Glass(), {-300, 200})->flipX = true;

    SceneObject* faded = Box("Faded", {0, 0, 1080, 1920});
    // Fades the two images below it, on top of the alpha their picture has in each pixel.
    faded->AddComponent<CanvasGroup>()->alpha = 0.6f;
    Fill("OwnSize", {50, 1500, 120, 90}, {1, 1, 1, 1}, faded)->sprite = Glass();
    Fill("Stretched", {200, 1500, 333, 71}, {1, 1, 1, 1}, faded)->sprite = Glass();
    Fill("Opaque", {600, 1500, 200, 200}, {1, 1, 1, 1})->sprite = Crate();
    Fill("OpaqueTinted", {820, 1500, 200, 200}, {0.8f, 0.6f, 0.4f, 1})->sprite = Crate();
    Fill("OpaqueFaded", {600, 1280, 150, 150}, {1, 1, 1, 0.4f})->sprite = Crate();
    Fill("Bitmap", {800, 1280, 130, 170}, {1, 1, 1, 1})->sprite = AssetDatabase::Get<Sprite>("Stripes");
    Image* left = Fill("FromLeft", {50, 1100, 333, 90}, {1, 1, 1, 1});
    left->sprite = Glass();
    left->type = Image::Type::Filled;
    // Shares that don't come out at whole pixels: 0.37 of 333 is 123.21, and 0.61 of 200 is 122.
    // Both ways of drawing have to cut at the same place.
    left->fill = 0.37f;
    Image* bottom = Fill("FromBottom", {450, 1050, 120, 200}, {1, 0.9f, 0.9f, 0.9f});
    bottom->sprite = Glass();
    bottom->type = Image::Type::Filled;
    bottom->fillMethod = Image::FillMethod::Vertical;
    bottom->fill = 0.61f;
    Image* sliced = Fill("Sliced", {650, 1000, 377, 155}, {1, 1, 1, 1});
    sliced->sprite = AssetDatabase::Get<Sprite>("Frame");
    sliced->type = Image::Type::Sliced;
    sliced->sliceBorder = {10, 10};
    Fill("SmallVeil", {40, 40, 200, 200}, {0.1f, 0.2f, 0.3f, 0.45f});
    for (int i = 0; i < 3; ++i) {
        // The labels start at 60, 60.4 and 60.8 across, grow from 44 to 56 and fade from 1 to 0.4,
        // so text is compared at fractions of a pixel, in several sizes and at several strengths.
        auto* text = Box("Label", {60.0f + i * 0.4f, 700.0f + i * 90, 900, 80})->AddComponent<Text>();
        text->text = "Simmer the broth, gently";
        text->fontSize = 44 + i * 6;
        text->color = {0.2f * i, 0.16f, 0.12f, 1 - 0.3f * i};
    }

    Display::Settings bySdl;
    // The reference leaves the blending to SDL; the scene it draws is the same one.
    bySdl.drawByHand = false;
    auto reference = Display::OpenHeadless(bySdl);
    // Needs the same fonts as the fixture's display, or the labels could differ for a reason that
    // has nothing to do with blending.
    reference->Renderer().SetFontFolders({fs::path(SIMMER_CONTENT_DIR) / "fonts"});
    // The names describe the state at the start of each round. The wall is moved at the end of the
    // first round, so the second compares the pictures with a gap one pixel wide at the left.
    for (const char* step : {"the backdrop over the whole screen", "the backdrop a pixel short of the left edge"}) {
        SCOPED_TRACE(step);
        Draw();
        reference->Renderer().DrawFrame();
        EXPECT_EQ(FirstDifference(*display, *reference, kSdlBlendRounding), "");
        wall->GetTransform().SetPosition({1, 0});
    }
    // Reads the frame drawn in the second round, with the wall already at 1. Height 1700 lies in
    // the wall's upper colour, which reaches down to 1920 - 1000 = 920.
    ExpectAt(0, 1700, kBlue);  // the clear shows through the gap
    ExpectAt(1, 1700, {0xd9 / 255.0f, 0xc2 / 255.0f, 0xa0 / 255.0f, 1});
}

// A turned screen image turns about its origin, whatever kind it is, and wherever
// it is drawn: by hand, by SDL as in a window, and at another output size.
TEST_F(RendererTest, TurnedScreenImagesTurnAboutTheirOriginOnEveryOutput) {
    struct Corner {
        Vec2 at;  // a share of the image's rectangle, from its lower left
        Color color;
    };
    const Color bg = Renderer2D::kBackground;
    // The rectangle and the points are given as they lie before turning; the loop turns the points
    // itself. `make` dresses the image, so one loop serves fills, sprites, slices and sweeps.
    struct Case {
        const char* name;
        Rect rect;
        Vec2 origin;
        float degrees;
        std::function<void(Image&)> make;
        std::vector<Corner> points;
    };
    // Points are shares of the rectangle, so they stay the same whatever the angle. In the sliced
    // case 0.01 of 400 is 4 pixels, inside the rim of 10, and 0.06 is 24, past it. The clockwise
    // quarter fills the upper right before turning, so that corner is red here though it ends up
    // at the upper left of the screen.
    const Case cases[] = {
        {"a plain fill about its lower left",
         {340, 910, 400, 100},
         {0, 0},
         90,
         [](Image& i) { i.color = kRed; },
         {{{0.03f, 0.1f}, kRed}, {{0.97f, 0.1f}, kRed}, {{0.97f, 0.9f}, kRed}, {{0.03f, 0.9f}, kRed}}},
        {"a sprite about its middle, its halves kept",
         {340, 860, 400, 200},
         {0.5f, 0.5f},
         30,
         [this](Image& i) { i.sprite = Crate(); },
         {{{0.03f, 0.06f}, kOrange},
          {{0.97f, 0.06f}, kSky},
          {{0.97f, 0.94f}, kSky},
          {{0.03f, 0.94f}, kOrange},
          {{0.5f, 1.15f}, bg},
          {{1.1f, 0.5f}, bg}}},
        {"a sliced frame about its upper right",
         {300, 800, 400, 200},
         {1, 1},
         -120,
         [](Image& i) {
             i.sprite = AssetDatabase::Get<Sprite>("Frame");
             i.type = Image::Type::Sliced;
             i.sliceBorder = {10, 10};
         },
         {{{0.01f, 0.025f}, kOrange},
          {{0.99f, 0.025f}, kOrange},
          {{0.99f, 0.975f}, kOrange},
          {{0.01f, 0.975f}, kOrange},
          {{0.5f, 0.5f}, kSky},
          {{0.06f, 0.12f}, kSky}}},
        {"a quarter sweep from twelve o'clock, turned a quarter back",
         {440, 860, 200, 200},
         {0.5f, 0.5f},
         90,
         [](Image& i) {
             i.color = kRed;
             i.type = Image::Type::Filled;
             i.fillMethod = Image::FillMethod::Clockwise;
             i.fill = 0.25f;
         },
         {{{0.75f, 0.75f}, kRed}, {{0.9f, 0.6f}, kRed}, {{0.25f, 0.75f}, bg}, {{0.75f, 0.25f}, bg}}},
        {"a sprite's left half, about its middle",
         {340, 860, 400, 200},
         {0.5f, 0.5f},
         -45,
         [this](Image& i) {
             i.sprite = Crate();
             i.type = Image::Type::Filled;
             i.fill = 0.5f;
         },
         {{{0.03f, 0.06f}, kOrange}, {{0.47f, 0.94f}, kOrange}, {{0.97f, 0.06f}, bg}, {{0.6f, 0.5f}, bg}}},
    };
    Display::Settings bySdl;
    bySdl.drawByHand = false;
    Display::Settings half;
    // Half the logical size on both axes, so the whole picture is scaled by 0.5 with no bars at
    // the sides.
    half.width = 540;
    half.height = 960;
    struct Output {
        const char* name;
        Display* display;
        float scale;  // output pixels per logical unit
    };
    auto sdl = Display::OpenHeadless(bySdl);
    auto small = Display::OpenHeadless(half);
    // The scale has to agree with the sizes set above, because ReadPixel counts in output pixels
    // while the points are worked out in logical units.
    const Output outputs[] = {
        {"by hand", display.get(), 1}, {"by SDL", sdl.get(), 1}, {"at half size", small.get(), 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* object = Box(c.name, c.rect);
        auto* rect = object->GetComponent<UiRect>();
        rect->origin = c.origin;
        // Puts the origin where it lies in the rectangle before turning, so that the image covers
        // c.rect at zero degrees. For the sprite about its middle that is 340 + 400 x 0.5 = 540
        // and 860 + 200 x 0.5 = 960, the centre of the screen.
        rect->offset = {c.rect.x + c.rect.width * c.origin.x, c.rect.y + c.rect.height * c.origin.y};
        object->transform.SetLocalRotation(c.degrees);
        c.make(*object->AddComponent<Image>());
        // Read after the offset and origin are set, since these decide where the object turns.
        const Vec2 pivot = object->transform.Position();
        for (const Output& output : outputs) {
            SCOPED_TRACE(output.name);
            output.display->Renderer().DrawFrame();
            for (const Corner& point : c.points) {
                const Vec2 unturned{c.rect.x + c.rect.width * point.at.x, c.rect.y + c.rect.height * point.at.y};
                // For the plain fill, (0.97, 0.1) is (728, 920) before turning, or (388, 10) from
                // the pivot at (340, 910). A quarter turn makes that (-10, 388), so the pixel is
                // looked for at (330, 1298).
                const Vec2 at = pivot + Turned(unturned - pivot, c.degrees);
                const Color got = output.display->ReadPixel(static_cast<int>(at.x * output.scale),
                                                            static_cast<int>(at.y * output.scale));
                // Twice the usual tolerance, as turned and scaled pictures are sampled between
                // their pixels.
                EXPECT_TRUE(Near(got, point.color, 6 / 255.0f))
                    << "at " << point.at.x << "," << point.at.y << " (" << at.x << "," << at.y << "): " << Describe(got)
                    << ", not " << Describe(point.color);
            }
        }
        // The cases lie on the same part of the screen, so this one is hidden before the next is
        // drawn.
        object->SetActive(false);
    }
}

TEST_F(RendererTest, LaterGraphicsAndHigherCanvasesDrawOnTopAndAlphasCombine) {
    Fill("Red", {100, 100, 100, 100}, kRed);
    Fill("Green", {150, 100, 100, 100}, kGreen);  // later in the hierarchy: on top
    // The front canvas is made before the back one on purpose: if creation order decided, the back
    // canvas would cover it. The fixture's own canvas keeps the default order.
    SceneObject* front = scene.CreateObject("Front");
    front->AddComponent<Canvas>()->drawOrder = 2;
    SceneObject* back = scene.CreateObject("Back");
    back->AddComponent<Canvas>()->drawOrder = -1;
    Fill("Blue", {400, 100, 100, 100}, kBlue, front);
    Fill("Under", {400, 100, 100, 100}, kRed, back);
    Fill("Hidden", {450, 100, 100, 100}, kGreen, back);

    // Groups of no size at (0, 0), so the child's rectangle is still measured from the screen's
    // corner. They serve to pass on their alpha.
    SceneObject* outer = Box("Outer", {0, 0, 0, 0});
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    SceneObject* inner = Box("Inner", {0, 0, 0, 0}, outer);
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Fill("Ghost", {700, 100, 100, 100}, {1, 1, 1, 1}, inner);
    Draw();

    ExpectAt(120, 150, kRed);
    ExpectAt(170, 150, kGreen);
    ExpectAt(420, 150, kBlue);  // the canvas of higher order, though it came first
    // Hidden spans 450 to 550 and Blue ends at 500, so here the lower canvas shows beside the
    // higher one.
    ExpectAt(520, 150, kGreen);
    const Color bg = Renderer2D::kBackground;
    // The two groups multiply: 0.5 x 0.5 = 0.25 of white over 0.75 of the background.
    ExpectAt(750, 150, {bg.r * 0.75f + 0.25f, bg.g * 0.75f + 0.25f, bg.b * 0.75f + 0.25f, 1});

    // A disabled canvas and an inactive group both take their images off the next frame, leaving
    // the background.
    back->GetComponent<Canvas>()->SetEnabled(false);
    inner->SetActive(false);
    Draw();
    ExpectAt(520, 150, bg);
    ExpectAt(750, 150, bg);
}

// What is enabled late still draws in its hierarchy place, in the world and in the UI.
TEST_F(RendererTest, DrawablesEnabledLateDrawInTheirHierarchyPlace) {
    MainCamera();
    // Makes a bar from 300 to 100 units left of the centre and 100 thick. The two lines cover each
    // other fully, so the colour tells which is on top.
    auto line = [&](const char* name, Color color) {
        auto* l = scene.CreateObject(name)->AddComponent<LineRenderer>();
        l->points = {{-300, 0}, {-100, 0}};
        l->width = 100;
        l->color = color;
        return l;
    };
    LineRenderer* redLine = line("RedLine", kRed);  // first in the hierarchy
    LineRenderer* greenLine = line("GreenLine", kGreen);
    Image* redFill = Fill("RedFill", {700, 900, 100, 100}, kRed);
    Fill("GreenFill", {700, 900, 100, 100}, kGreen);
    redLine->SetEnabled(false);
    redFill->SetEnabled(false);
    Draw();  // drawn once without them

    // The steps build on each other and can't be reordered: each one starts from the state the
    // step before has left.
    struct Step {
        const char* what;
        std::function<void()> change;
        Color line;
        Color fill;
    };
    // The red line and the red fill come first in the hierarchy, so once enabled they still lie
    // under the green ones. A draw order of 1 lifts the line alone, and moving to the end lifts
    // the fill. Disabling the canvas object takes away its fills but not the lines, so the last
    // step disables the green line as well.
    const Step steps[] = {
        {"enabled after the others: still below them",
         [&] {
             redLine->SetEnabled(true);
             redFill->SetEnabled(true);
         },
         kGreen, kGreen},
        {"a higher draw order", [&] { redLine->drawOrder = 1; }, kRed, kGreen},
        {"moved after its sibling", [&] { redFill->Owner().MoveToEnd(); }, kRed, kRed},
        {"the top one disabled",
         [&] {
             redLine->SetEnabled(false);
             redFill->SetEnabled(false);
         },
         kGreen, kGreen},
        {"the other one disabled too",
         [&] {
             greenLine->SetEnabled(false);
             canvas->SetActive(false);
         },
         Renderer2D::kBackground, Renderer2D::kBackground},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        Draw();
        ExpectAt(340, 960, step.line);  // the lines' middle: 200 world units left of the centre
        ExpectAt(750, 950, step.fill);
    }
}

TEST_F(RendererTest, LargeSeeThroughFillsBlendLikeSmallOnesAndStayInsideTheScreen) {
    // A fader over the whole screen takes the hand-blended path, a small square SDL's own.
    Image* fader = Fill("Fader", {0, 0, 1080, 1920}, {1, 1, 1, 0.5f});
    // Made after the fader, so it lies on top and darkens what the fader has already lightened.
    Image* small = Fill("Small", {100, 100, 50, 50}, {0, 0, 0, 0.5f});
    Draw();
    const Color bg = Renderer2D::kBackground;
    const Color half{(bg.r + 1) / 2, (bg.g + 1) / 2, (bg.b + 1) / 2, 1};
    ExpectAt(540, 960, half);
    // Two blends in turn: white at a half gives (bg + 1) / 2, then black at a half halves that.
    ExpectAt(125, 125, {half.r / 2, half.g / 2, half.b / 2, 1});

    // Letterboxed: the bars stay black.
    Display::Settings wide;
    // 1200 pixels hold the 1080 of the screen at full size with 120 to spare, 60 on each side. So
    // 30 lies in the left bar and 600 is the middle of the picture.
    wide.width = 1200;
    auto letterboxed = Display::OpenHeadless(wide);
    // Leaves the fader alone on the screen, now blue, so a fill that spilled over the edge would
    // tint the black bar.
    small->SetEnabled(false);
    fader->color = {0, 0, 1, 0.5f};
    letterboxed->Renderer().DrawFrame();
    const Color bar = letterboxed->ReadPixel(30, 960);
    EXPECT_TRUE(Near(bar, {0, 0, 0, 1})) << Describe(bar);
    const Color inside = letterboxed->ReadPixel(600, 960);
    EXPECT_TRUE(Near(inside, {bg.r / 2, bg.g / 2, (bg.b + 1) / 2, 1})) << Describe(inside);
}

TEST_F(RendererTest, ButtonsShowTheirPressedAndDisabledTints) {
    Image* face = Fill("Button", {100, 100, 300, 200}, {1, 1, 1, 1});
    auto* button = face->Owner().AddComponent<Button>();
    // The button tints the image named here; its white face and a plain rectangle make the tint
    // itself the colour read.
    button->targetGraphic = face;
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->disabledColor = {1, 0, 0, 1};
    run.Step();
    Draw();
    ExpectAt(250, 200, {1, 1, 1, 1});

    // The pointer is pressed inside the button, which spans 100 to 400 across and 100 to 300 up.
    // The press is taken in by the step that follows, so reading before it would still find the
    // old tint.
    Input::PressPointer({250, 200});
    run.Step();
    Draw();
    ExpectAt(250, 200, {0.5f, 0.5f, 0.5f, 1});

    Input::ReleasePointer({250, 200});
    run.Step();
    // No step comes between this and the draw, so the disabled tint has to show on the very next
    // frame.
    button->interactable = false;
    Draw();
    ExpectAt(250, 200, kRed);
}

TEST_F(RendererTest, WorldSpritesAreSeenThroughTheMainCamera) {
    struct Case {
        Vec2 cameraPosition;
        float viewHalfHeight;
        float rotation;
        bool flipX;
        Vec2 orangeAt;  // screen points
        Vec2 blueAt;
    };
    // A unit takes 960 / viewHalfHeight pixels. At 960 the 200-unit crate spans 440 to 640; at 480
    // it is 400 pixels wide and spans 340 to 740, so the points move out to 360 and 720. With the
    // camera at 200 the crate's middle goes to 340.
    const Case cases[] = {
        {{0, 0}, 960, 0, false, {460, 960}, {620, 960}},    // 200 px wide at the centre
        {{200, 0}, 960, 0, false, {260, 960}, {420, 960}},  // the camera moved right: the sprite goes left
        {{0, 0}, 480, 0, false, {360, 960}, {720, 960}},    // twice as close: twice as big
        {{0, 0}, 960, 0, true, {620, 960}, {460, 960}},
        {{0, 0}, 960, 90, false, {540, 880}, {540, 1040}},  // turned anticlockwise: the left half is below
    };
    Camera* camera = MainCamera();
    auto* sprite = scene.CreateObject("Crate")->AddComponent<SpriteRenderer>();
    sprite->sprite = Crate();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "camera " << c.cameraPosition.x << " size " << c.viewHalfHeight
                                          << " rotation " << c.rotation << " flip " << c.flipX);
        // All four settings are written for each case, as the camera and the sprite are reused and
        // would keep the last case's values.
        camera->GetTransform().SetPosition(c.cameraPosition);
        camera->viewHalfHeight = c.viewHalfHeight;
        sprite->GetTransform().SetRotation(c.rotation);
        sprite->flipX = c.flipX;
        Draw();
        ExpectAt(static_cast<int>(c.orangeAt.x), static_cast<int>(c.orangeAt.y), kOrange);
        ExpectAt(static_cast<int>(c.blueAt.x), static_cast<int>(c.blueAt.y), kSky);
    }
}

TEST_F(RendererTest, WithoutACameraOnlyTheUiIsDrawn) {
    auto* sprite = scene.CreateObject("Crate")->AddComponent<SpriteRenderer>();
    sprite->sprite = Crate();
    Fill("Swatch", {0, 0, 100, 100}, kGreen);
    Draw();
    // This point lies in the crate's left half, so it would be orange if the world were drawn
    // without a camera.
    ExpectAt(500, 960, Renderer2D::kBackground);
    ExpectAt(50, 50, kGreen);

    Camera* camera = MainCamera();
    // With a camera its own colour clears the screen in place of kBackground, as the point at 900,
    // outside the crate, shows.
    camera->backgroundColor = kBlue;
    Draw();
    ExpectAt(500, 960, kOrange);
    ExpectAt(900, 960, kBlue);
    ExpectAt(50, 50, kGreen);  // the UI over the world
}

TEST_F(RendererTest, TheOutlineComesFromThePropertyBlock) {
    MainCamera();
    auto* sprite = scene.CreateObject("Crate")->AddComponent<SpriteRenderer>();
    sprite->sprite = Crate();  // spans 440..640 across
    // The outline is set by property names, which have to match to the letter what the renderer
    // looks up. The block is filled from the sprite first and written back after its values
    // change.
    MaterialProperties block;
    sprite->ReadProperties(block);
    block.SetNumber("_Outline", 1);
    block.SetColor("_OutlineColor", kGreen);
    // Eight pixels outward at this view, so the outline spans 432 to 440 on the left and 640 to
    // 648 on the right; 435 and 644 are in it, and 420 is past it.
    block.SetNumber("_OutlineSize", 8);
    sprite->WriteProperties(block);
    Draw();
    ExpectAt(435, 960, kGreen);
    ExpectAt(644, 960, kGreen);
    ExpectAt(460, 960, kOrange);  // the sprite itself stays on top
    ExpectAt(420, 960, Renderer2D::kBackground);

    // Switches the outline off by its number alone; the colour and size stay in the block and must
    // not draw anything by themselves.
    block.SetNumber("_Outline", 0);
    sprite->WriteProperties(block);
    Draw();
    ExpectAt(435, 960, Renderer2D::kBackground);
}

// The outline runs round what is drawn of the picture, not round its box, as
// the software renderer draws it and as SDL does in a window.
TEST_F(RendererTest, TheOutlineFollowsTheSpritesShapeNotItsBox) {
    MainCamera();
    SpriteRenderer* ball = WorldSprite("Ball", AssetDatabase::Get<Sprite>("Ball"), {0, 0});
    MaterialProperties block;
    block.SetNumber("_Outline", 1);
    block.SetColor("_OutlineColor", kGreen);
    block.SetNumber("_OutlineSize", 8);
    ball->WriteProperties(block);
    Display::Settings bySdl;
    bySdl.drawByHand = false;
    auto window = Display::OpenHeadless(bySdl);
    struct Probe {
        const char* what;
        int x, y;
        Color want;
    };
    // From the disc's centre at 540,960: it reaches 80 out, its outline 8 further.
    const Probe probes[] = {
        {"the disc", 540 + 70, 960, kOrange},
        {"beside its edge", 540 + 84, 960, kGreen},
        {"above its edge", 540, 960 - 84, kGreen},
        {"beside its edge on the diagonal", 540 + 59, 960 + 59, kGreen},
        {"past the outline", 540 + 95, 960, Renderer2D::kBackground},
        {"a corner of the picture's box", 540 + 90, 960 + 90, Renderer2D::kBackground},
    };
    // Both displays draw the same scene and have to pass the same probes, with a tolerance of 12
    // of 255 for the smoothed edge of the disc.
    for (Display* target : {display.get(), window.get()}) {
        SCOPED_TRACE(target == display.get() ? "drawn by hand" : "drawn by SDL");
        target->Renderer().DrawFrame();
        for (const Probe& p : probes) {
            const Color got = target->ReadPixel(p.x, p.y);
            EXPECT_TRUE(Near(got, p.want, 12 / 255.0f)) << p.what << ": " << Describe(got) << ", not " << Describe(p.want);
        }
    }
}

TEST_F(RendererTest, LinesAndParticlesAreDrawnInTheWorld) {
    MainCamera();
    SceneObject* holder = scene.CreateObject("Holder");
    holder->transform.SetPosition({0, -300});
    auto* line = holder->AddComponent<LineRenderer>();
    // Points are taken as world positions by default, so the holder at -300 has no effect on the
    // first frame and the line runs through the screen's centre. It is 20 thick, from 950 to 970,
    // which leaves 975 empty.
    line->points = {{-100, 0}, {100, 0}};
    line->width = 20;
    line->color = kRed;
    Draw();
    ExpectAt(540, 960, kRed);
    ExpectAt(540, 975, Renderer2D::kBackground);
    ExpectAt(540, 660, Renderer2D::kBackground);

    line->useWorldSpace = false;  // now relative to the holder, 300 units lower
    Draw();
    ExpectAt(540, 960, Renderer2D::kBackground);
    ExpectAt(540, 660, kRed);

    auto* sparks = scene.CreateObject("Sparks")->AddComponent<ParticleEffect>();
    sparks->GetTransform().SetPosition({300, 300});
    // With no speed the particles stay at the emitter, so the three lie on top of each other
    // around (300, 300), the screen's (840, 1260).
    sparks->speed = 0;
    sparks->size = 40;
    sparks->startColor = kBlue;
    // Emitted by hand and drawn without a step in between, so no time has passed and they still
    // show the start colour.
    sparks->Emit(3);
    Draw();
    ExpectAt(840, 1260, kBlue);
}

TEST_F(RendererTest, ParticlesInACanvasAreDrawnInItsOrderAtTheirScreenPlace) {
    MainCamera();
    Fill("Under", {500, 500, 200, 200}, kRed);
    // Stands between Under and Over in the hierarchy, and that place decides what the particles
    // cover. The holder has no size; just its position counts.
    SceneObject* holder = Box("Sparks", {590, 590, 0, 0});
    auto* sparks = holder->AddComponent<ParticleEffect>();
    holder->AddComponent<CanvasParticles>();
    Fill("Over", {600, 500, 100, 200}, kGreen);
    sparks->speed = 0;
    // Particles of 60 around 590 span 560 to 620. So 570 turns blue over the red, 610 lies under
    // the green that starts at 600, and 540 is out of reach.
    sparks->size = 60;
    sparks->startColor = sparks->endColor = kBlue;
    Draw();
    ExpectAt(570, 600, kRed);  // nothing emitted yet
    sparks->Emit(3);
    Draw();
    ExpectAt(570, 600, kBlue);   // over the picture before it
    ExpectAt(610, 600, kGreen);  // under the one after it
    ExpectAt(540, 600, kRed);    // 30 pixels across each way, in screen pixels
}

TEST_F(RendererTest, TextsAreAlignedInTheirBoxAndRasterisedOnlyWhenTheyChange) {
    const Color bg = Renderer2D::kBackground;
    struct Case {
        Text::Alignment alignment;
        bool inkAtTop;
        bool inkAtBottom;
        bool inkAtLeft;
        bool inkAtRight;
    };
    // The strips tested are the outer 100 pixels of the box, top, bottom, left and right. Text in
    // the middle along an axis has to leave both strips of that axis empty, which is why TopCenter
    // has no ink at the left or right.
    const Case cases[] = {
        {Text::Alignment::TopLeft, true, false, true, false},
        {Text::Alignment::TopCenter, true, false, false, false},
        {Text::Alignment::CenterLeft, false, false, true, false},
        {Text::Alignment::BottomCenter, false, true, false, false},
    };
    // A box of 800 x 600 from (100, 100); the text is far smaller.
    auto* text = Box("Label", {100, 100, 800, 600})->AddComponent<Text>();
    text->text = "Stir";
    text->fontSize = 60;
    text->color = kBlue;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        text->alignment = c.alignment;
        Draw();
        EXPECT_EQ(InkIn({100, 600, 800, 100}, bg) > 0, c.inkAtTop);
        EXPECT_EQ(InkIn({100, 100, 800, 100}, bg) > 0, c.inkAtBottom);
        EXPECT_EQ(InkIn({100, 100, 100, 600}, bg) > 0, c.inkAtLeft);
        EXPECT_EQ(InkIn({800, 100, 100, 600}, bg) > 0, c.inkAtRight);
    }
    // Without this, cases that expect empty strips could also pass for a text that had not been
    // drawn.
    EXPECT_GT(InkIn({100, 100, 800, 600}, bg), 50);

    Renderer2D& renderer = display->Renderer();
    // Taken after the text has been drawn in its present state, so what is counted from here on
    // comes from the changes below.
    const std::size_t before = renderer.TextRasterCount();
    Draw();
    Draw();
    text->color.a = 0.5f;  // fading costs nothing
    Draw();
    EXPECT_EQ(renderer.TextRasterCount(), before);
    text->SetText("Stir well");
    Draw();
    // New words cost one more raster. Then the new colour and the new size cost one each, which
    // makes 3 in the end. So red, green and blue belong to the raster, while alpha is applied when
    // it is drawn.
    EXPECT_EQ(renderer.TextRasterCount(), before + 1);
    text->color = kRed;
    Draw();
    text->fontSize = 48;
    Draw();
    EXPECT_EQ(renderer.TextRasterCount(), before + 3);
}

// A text that wraps to more lines than its box holds spills out below it,
// unless it is drawn smaller to fit.
TEST_F(RendererTest, ATextShrunkToFitStaysInsideItsBox) {
    const Color bg = Renderer2D::kBackground;
    // The box spans 100..400 across and 200..260 up.
    auto* text = Box("Instruction", {100, 200, 300, 60})->AddComponent<Text>();
    text->text = "Stir the broth slowly until it is done";
    text->fontSize = 40;
    // Aligned to the top, so lines that don't fit run out below the box, where the test looks for
    // them.
    text->alignment = Text::Alignment::TopLeft;
    text->color = kBlue;
    struct Case {
        bool shrinkToFit;
        bool inkBelow;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.shrinkToFit ? "shrunk to fit" : "as asked");
        text->shrinkToFit = c.shrinkToFit;
        Draw();
        EXPECT_GT(InkIn({100, 200, 300, 60}, bg), 50);
        // The area below ends at 198, two pixels short of the box, so the soft lower edge of a
        // letter inside isn't taken for spilled text.
        EXPECT_EQ(InkIn({100, 100, 400, 98}, bg) > 0, c.inkBelow);
    }
    // A text that fits already is drawn at the size asked for.
    text->text = "Stir";
    text->shrinkToFit = false;
    Draw();
    // The exact count is kept: if shrinking touched a text that fits, the letters would change
    // size and the count with them.
    const int asAsked = InkIn({100, 200, 300, 60}, bg);
    text->shrinkToFit = true;
    Draw();
    EXPECT_EQ(InkIn({100, 200, 300, 60}, bg), asAsked);
}

TEST_F(RendererTest, HugeFontSizesAreClampedAndReportedNotDrawnAtOnePixel) {
    struct Case {
        int fontSize;
        float scale;
        int pixels;
    };
    // The size is clamped before it is scaled, so the largest int at a scale of 4 gives
    // kMaxFontSize * 4 and does not overflow. At the low end 1 x 0.1 is raised to 1 pixel, so no
    // size comes out as zero.
    const Case cases[] = {
        {40, 1, 40},
        {40, 0.5f, 20},
        {1, 0.1f, 1},
        {kMaxFontSize, 1, kMaxFontSize},
        {kMaxFontSize + 1, 1, kMaxFontSize},
        {2'000'000'000, 1, kMaxFontSize},
        {std::numeric_limits<int>::max(), 4, kMaxFontSize * 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontSize);
        EXPECT_EQ(FontPixelSize(c.fontSize, c.scale), c.pixels);
    }

    // Drawn: a big letter, the size reported as out of range once, the font not called missing.
    auto* text = Box("Label", {0, 0, 1080, 1920})->AddComponent<Text>();
    text->text = "O";
    text->fontSize = 2'000'000'000;
    text->color = kBlue;
    const std::string reported = "Font size 2000000000 is out of range (at most 1920); the text \"O\" is drawn at 1920";
    // Announced before the draw that logs it. The text has to match in full, with the size asked
    // for, the limit and the words of the label.
    run.ExpectError(reported);
    Draw();
    Draw();
    EXPECT_GT(InkIn({0, 0, 1080, 1920}, Renderer2D::kBackground), 2000);
    // Two frames were drawn and one message is wanted, so a text that keeps its bad size must not
    // log again on each frame.
    EXPECT_EQ(run.CountLogged(reported), 1u);
    EXPECT_FALSE(run.LoggedContaining("No font"));
}

TEST(PictureSizeTest, RowsPastTwoGibibytesAndPicturesTooLargeForTheMachine) {
    // A 46341 x 11600 picture: its last row starts past what an int can count.
    const int pitch = 46341 * 4;
    EXPECT_EQ(RowOffset(11599, pitch), std::size_t{11599} * 185364u);
    EXPECT_GT(RowOffset(11599, pitch), static_cast<std::size_t>(std::numeric_limits<int>::max()));
    EXPECT_EQ(RowOffset(0, pitch), 0u);

    constexpr std::uint64_t kGiB = 1024ull * 1024 * 1024;
    struct Case {
        int width;
        int height;
        std::uint64_t memory;
        bool fits;
        const char* why;
    };
    // 46341 x 11600 x 4 bytes are about 2050.6 MiB and 99999 x 99999 x 4 about 38146.2, so the
    // message rounds up, to 2051 and 38147. The largest ints in both directions need just under
    // 2^64 bytes, which an unsigned 64-bit number still holds and a signed one does not.
    const Case cases[] = {
        {1080, 1920, 8 * kGiB, true, ""},
        {46341, 11600, 8 * kGiB, true, ""},
        {46341, 11600, 2 * kGiB, false, "a 46341x11600 picture needs 2051 MiB, more than the 2048 MiB this machine has"},
        {99999, 99999, 16 * kGiB, false, "a 99999x99999 picture needs 38147 MiB, more than the 16384 MiB this machine has"},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 64 * kGiB, false, "picture needs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::string why;
        EXPECT_EQ(Display::PictureFits(c.width, c.height, c.memory, why), c.fits);
        if (!c.fits) {
            // Looks for the text anywhere in the reason, so the last case can give just the part
            // that does not depend on its huge numbers.
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
    EXPECT_GT(Display::MachineMemory(), 0u);
}

}  // namespace
}  // namespace simmer
