// Sprites are the asset kind that render registers: pictures in a "sprites" folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "tests/engine/data/ContentFixture.h"

namespace simmer::content_test {
namespace {

// Indexes the same folder before and after the kind is registered, so it needs to start with
// "sprite" unregistered.
TEST(SpriteKind, PicturesInASpritesFolderAreSpritesOnceRenderRegistersThem) {
    ContentFixture content;
    const char* picture = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";
    content.Write("sprites/Crate.svg", picture);
    // An empty file is enough here: the picture is expected in the index by name and kind, and its
    // pixels are not asked for.
    content.Write("sprites/Stripes.png", "");
    content.Write("pictures/Elsewhere.svg", picture);  // sprites sit in a "sprites" folder
    content.Write("assets/Stage.asset.json", R"({ "class": "ProbeRecord" })");
    content.Index();
    EXPECT_EQ(AssetDatabase::IndexedNames(), std::vector<std::string>{"Stage"});
    EXPECT_FALSE(AssetDatabase::IsKindRegistered("sprite"));

    RegisterRenderTypes();
    // The first pass ran without the sprite kind, so the files are indexed again.
    content.Index();
    EXPECT_TRUE(AssetDatabase::IsKindRegistered("sprite"));
    EXPECT_EQ(AssetDatabase::IndexedNames(), (std::vector<std::string>{"Crate", "Stage", "Stripes"}));
    EXPECT_EQ(AssetDatabase::IndexedKind("Crate"), "sprite");
    EXPECT_EQ(AssetDatabase::IndexedKind("Stripes"), "sprite");
    // A name that isn't indexed gives an empty kind.
    EXPECT_EQ(AssetDatabase::IndexedKind("Elsewhere"), "");
    Sprite* crate = AssetDatabase::Get<Sprite>("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->path, "sprites/Crate.svg");
    // The size comes from the width and height written in the SVG.
    EXPECT_EQ(crate->pixelSize, Vec2(4, 4));
}

}  // namespace
}  // namespace simmer::content_test
