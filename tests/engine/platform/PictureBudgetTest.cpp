#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/data/AssetDatabase.h"
#include "engine/platform/Display.h"
#include "engine/platform/EngineTypes.h"
#include "engine/render/PictureBake.h"
#include "engine/render/PictureBudget.h"
#include "engine/render/PictureFile.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"
#include "engine/testing/TestRun.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace simmer {
namespace {

namespace fs = std::filesystem;

// Each picture as near a third of the budget as a square comes.
constexpr int SideOfAThird() {
    int side = 1;
    while (std::size_t(side + 1) * std::size_t(side + 1) * 3 <= kPicturePixelBudget) ++side;
    return side;
}
constexpr int kSide = SideOfAThird();
constexpr std::size_t kEach = std::size_t{kSide} * kSide;
constexpr int kSprites = 5;

// Pictures far larger than they are drawn, each with its stripe in another place.
class PictureBudgetTest : public ::testing::Test {
public:
    testing::TestRun run;
    fs::path root = fs::temp_directory_path() / ("simmer-budget-" + std::to_string(getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path content = root / "content";
    std::unique_ptr<Display> display;
    std::vector<SceneObject*> shown;

    PictureBudgetTest() {
        RegisterEngineTypes();
        fs::create_directories(content / "sprites");
        fs::create_directories(content / "scenes");
        std::string names;
        for (int i = 0; i < kSprites; ++i) {
            std::ofstream(content / "sprites" / ("Big" + std::to_string(i) + ".svg"))
                << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << kSide << R"(" height=")" << kSide
                << R"("><rect x=")" << i * 300 << R"(" y="0" width="300" height=")" << kSide
                << R"(" fill="#e07020"/></svg>)";
            names += std::string(i ? ", " : "") + "\"Big" + std::to_string(i) + "\"";
        }
        // A scene file that names the pictures, for the switch to it to make them ready.
        std::ofstream(content / "scenes" / "Gallery.scene.json")
            << R"({ "objects": [ { "name": "Canvas", "components": [ { "class": "Canvas" } ], "children": [)"
            << R"({ "name": "A", "components": [ { "class": "Image", "sprite": "Big0" } ] } ] } ], "names": [)" << names
            << "] }";
        AssetDatabase::SetContentRoot(content);
    }
    ~PictureBudgetTest() override {
        display.reset();
        PictureFile::UseBakedFolder("");
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // Each sprite in a 200 x 200 image of its own, side by side.
    void ShowAll() {
        display = Display::OpenHeadless({});
        Scene& scene = run.NewScene();
        SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        for (int i = 0; i < kSprites; ++i) {
            SceneObject* box = scene.CreateObject("Image" + std::to_string(i), canvas);
            auto* rect = box->AddComponent<UiRect>();
            rect->anchorFrom = rect->anchorTo = rect->origin = {0, 0};
            rect->offset = {static_cast<float>(i * 200), 100};
            rect->size = {200, 200};
            box->AddComponent<Image>()->sprite = AssetDatabase::Get<Sprite>("Big" + std::to_string(i));
            shown.push_back(box);
        }
    }
    Renderer2D& Renderer() { return display->Renderer(); }
    // A frame of the game, drawn.
    void Frame() {
        Renderer().MakeReady();
        Renderer().DrawFrame();
    }
};

TEST_F(PictureBudgetTest, PicturesLongUndrawnGoOldestFirstOnceOverBudgetAndComeBackTheSame) {
    ShowAll();
    Frame();
    ASSERT_EQ(Renderer().PicturePixels(), kEach * kSprites);
    ASSERT_GT(Renderer().PicturePixels(), kPicturePixelBudget);
    const Color before = display->ReadPixel(30, 200);  // the first picture's stripe
    EXPECT_GT(before.r, 0.8f);

    // Over budget, yet all drawn within the last frames: every one stays (what a fade makes
    // ready waits for its scene).
    for (int i = 0; i < 3; ++i) shown[static_cast<std::size_t>(i)]->SetActive(false);
    for (long f = 0; f < kPictureKeepFrames / 2; ++f) Frame();
    EXPECT_EQ(Renderer().PicturePixels(), kEach * kSprites);

    // The second is drawn a while longer; of the three no longer drawn, the least recently
    // drawn go until the rest fit, and no more.
    shown[1]->SetActive(true);
    Frame();
    shown[1]->SetActive(false);
    for (long f = 0; f < 2 * kPictureKeepFrames; ++f) Frame();
    EXPECT_LE(Renderer().PicturePixels(), kPicturePixelBudget);
    EXPECT_EQ(Renderer().PicturePixels(), kEach * 3);
    shown[1]->SetActive(true);
    Frame();
    EXPECT_EQ(Renderer().PicturePixels(), kEach * 3) << "the one drawn more recently was let go";

    // Drawn again, a picture that went is read again and looks the same.
    shown[0]->SetActive(true);
    Frame();
    EXPECT_EQ(Renderer().PicturePixels(), kEach * 4);
    const Color after = display->ReadPixel(30, 200);
    EXPECT_EQ(after.r, before.r);
    EXPECT_EQ(after.g, before.g);
    EXPECT_EQ(after.b, before.b);
}

TEST_F(PictureBudgetTest, ASwitchMakesItsScenesPicturesReadyOverTheFollowingFramesNotInTheRequest) {
    const PictureBake::Report report = PictureBake::Run(root / "baked", {1.0f});
    ASSERT_TRUE(report.errors.empty()) << report.errors.front();
    PictureFile::UseBakedFolder((root / "baked").string());
    display = Display::OpenHeadless({});
    Renderer().MakeReady();
    Renderer().DrawFrame();

    SceneManager::PrepareScene("Gallery");
    EXPECT_EQ(Renderer().PicturePixels(), 0u) << "read in the frame of the request";
    int frames = 0;
    while (Renderer().PicturePixels() < kEach * kSprites && frames < 100) {
        Renderer().MakeReady();
        Renderer().DrawFrame();
        ++frames;
    }
    EXPECT_EQ(Renderer().PicturePixels(), kEach * kSprites) << "not every picture the scene names was made ready";
    EXPECT_GE(frames, 1);
}

// Where frames are not drawn (a headless run drawing only its screenshots) no frame is kept
// smooth: nothing is made ahead, and what a frame draws is made when drawn.
TEST_F(PictureBudgetTest, FramesNotDrawnMakeNothingReadyAhead) {
    const PictureBake::Report report = PictureBake::Run(root / "baked", {1.0f});
    ASSERT_TRUE(report.errors.empty()) << report.errors.front();
    PictureFile::UseBakedFolder((root / "baked").string());
    display = Display::OpenHeadless({});
    Renderer().MakeReady();
    Renderer().MakeReady();

    SceneManager::PrepareScene("Gallery");
    for (int frames = 0; frames < 100; ++frames) Renderer().MakeReady();
    EXPECT_EQ(Renderer().PicturePixels(), 0u);
    // Drawing again later does not take up a switch that has long been dropped.
    Renderer().DrawFrame();
    for (int frames = 0; frames < 10; ++frames) {
        Renderer().MakeReady();
        Renderer().DrawFrame();
    }
    EXPECT_EQ(Renderer().PicturePixels(), 0u);
}

}  // namespace
}  // namespace simmer
