#include <gtest/gtest.h>

#include "engine/render/Painter.h"

namespace simmer {
namespace {

// One row of pieces: where the three columns (or rows) start and how wide they are.
struct Bands {
    float start[3];
    float size[3];
};

struct SliceCase {
    const char* name;
    Rect target;
    Vec2 picture;
    SliceInsets insets;
    Bands across;   // target columns
    Bands up;       // target rows
    Bands sourceU;  // picture shares across
    Bands sourceV;  // picture shares up
};

constexpr SliceCase kSliceCases[] = {
    // A 100x50 picture with 20/10 corners drawn wide and tall: the corners keep
    // their own size, the middle takes the rest.
    {"stretched", {10, 5, 400, 200}, {100, 50}, {20, 10, 20, 10},
     {{10, 30, 390}, {20, 360, 20}}, {{5, 15, 195}, {10, 180, 10}},
     {{0, 0.2f, 0.8f}, {0.2f, 0.6f, 0.2f}}, {{0, 0.2f, 0.8f}, {0.2f, 0.6f, 0.2f}}},
    // Uneven insets on each side.
    {"uneven", {0, 0, 300, 100}, {100, 100}, {10, 20, 30, 40},
     {{0, 10, 270}, {10, 260, 30}}, {{0, 20, 60}, {20, 40, 40}},
     {{0, 0.1f, 0.7f}, {0.1f, 0.6f, 0.3f}}, {{0, 0.2f, 0.6f}, {0.2f, 0.4f, 0.4f}}},
    // Narrower than both corners together: they shrink alike and meet, the
    // middle column has no width; the height is untouched.
    {"narrower than its corners", {0, 0, 20, 100}, {100, 100}, {30, 10, 10, 10},
     {{0, 15, 15}, {15, 0, 5}}, {{0, 10, 90}, {10, 80, 10}},
     {{0, 0.3f, 0.9f}, {0.3f, 0.6f, 0.1f}}, {{0, 0.1f, 0.9f}, {0.1f, 0.8f, 0.1f}}},
    // No insets: one piece, the middle, is the whole picture over the whole target.
    {"no insets", {5, 6, 70, 80}, {10, 10}, {0, 0, 0, 0},
     {{5, 5, 75}, {0, 70, 0}}, {{6, 6, 86}, {0, 80, 0}},
     {{0, 0, 1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}},
    // Insets wider than the picture are held to it.
    {"insets past the picture", {0, 0, 200, 200}, {40, 40}, {30, 0, 30, 0},
     {{0, 30, 190}, {30, 160, 10}}, {{0, 0, 200}, {0, 200, 0}},
     {{0, 0.75f, 0.75f}, {0.75f, 0, 0.25f}}, {{0, 0, 1}, {0, 1, 0}}},
};

TEST(SlicePicture, NinePiecesKeepTheCornersAndStretchTheRest) {
    for (const SliceCase& c : kSliceCases) {
        SCOPED_TRACE(c.name);
        const auto slices = SlicePicture(c.target, c.picture, c.insets);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
                const PictureSlice& s = slices[row * 3 + column];
                EXPECT_NEAR(s.target.x, c.across.start[column], 1e-4);
                EXPECT_NEAR(s.target.width, c.across.size[column], 1e-4);
                EXPECT_NEAR(s.target.y, c.up.start[row], 1e-4);
                EXPECT_NEAR(s.target.height, c.up.size[row], 1e-4);
                EXPECT_NEAR(s.source.x, c.sourceU.start[column], 1e-5);
                EXPECT_NEAR(s.source.width, c.sourceU.size[column], 1e-5);
                EXPECT_NEAR(s.source.y, c.sourceV.start[row], 1e-5);
                EXPECT_NEAR(s.source.height, c.sourceV.size[row], 1e-5);
            }
        }
    }
}

TEST(SlicePicture, PiecesTileTheTargetAndThePictureWithoutGapsOrOverlaps) {
    for (const SliceCase& c : kSliceCases) {
        SCOPED_TRACE(c.name);
        float targetArea = 0;
        float sourceArea = 0;
        for (const PictureSlice& s : SlicePicture(c.target, c.picture, c.insets)) {
            EXPECT_GE(s.target.width, 0);
            EXPECT_GE(s.target.height, 0);
            targetArea += s.target.width * s.target.height;
            sourceArea += s.source.width * s.source.height;
        }
        EXPECT_NEAR(targetArea, c.target.width * c.target.height, 1e-2);
        EXPECT_NEAR(sourceArea, 1, 1e-5);
    }
}

TEST(SlicePicture, APictureOfNoSizeGivesNoPieces) {
    for (const PictureSlice& s : SlicePicture({0, 0, 100, 100}, {0, 0}, {10, 10, 10, 10})) {
        EXPECT_EQ(s.target.width * s.target.height, 0);
    }
}

}  // namespace
}  // namespace simmer
