#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/data/ContentFixture.h"

namespace simmer::content_test {
namespace {

// An asset with an authored field named "type".
class NoteAsset : public Asset {
public:
    std::string text;
    std::string type;
    static void Describe(TypeBuilder<NoteAsset>& builder) {
        builder.Field("text", &NoteAsset::text).Field("type", &NoteAsset::type);
    }
};

TEST(ClassKey, AuthoredFieldsMayBeNamedType) {
    ContentFixture content;
    TypeRegistry::Register<NoteAsset>();
    content.Write("assets/Memo.asset.json", R"({ "class": "NoteAsset", "type": "memo", "text": "buy ginger" })");
    content.Index();
    Scene scene("Case", -1);
    ContentLoader::LoadSceneText(R"({ "objects": [ { "name": "Bar", "components": [
        { "class": "Image", "type": "Filled", "fill": 0.25 } ] } ] })",
                                 "case.scene.json", scene);
    Image* image = scene.Find("Bar")->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_EQ(image->fill, 0.25f);
    auto* memo = AssetDatabase::Get<NoteAsset>("Memo");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->type, "memo");
    EXPECT_EQ(memo->text, "buy ginger");
}

struct KeyCase {
    const char* what;
    std::string components;  // of the scene's one object, which also has a Text "ok"
    std::string error;
};

TEST(ClassKey, AnOldKeyIsOneErrorWithAHint) {
    const std::string at = "case.scene.json: /objects/0/components/0";
    const std::vector<KeyCase> cases = {
        {"a class name under \"type\"", R"({ "type": "Image", "color": "#ff0000" })",
         at + "/type: expected the component's class name under \"class\" (did you mean \"class\"?)"},
        {"a \"type\" beside the class, holding a class name", R"({ "class": "Camera", "type": "Image" })",
         at + "/type: Camera has no field 'type' (did you mean \"class\"?)"},
        {"a \"type\" beside the class, holding something else", R"({ "class": "Camera", "type": "round" })",
         at + "/type: Camera has no field 'type'"},
        {"a \"type\" holding no class name, and no class", R"({ "type": "Imagee" })",
         at + "/class: expected the component's class name"},
        {"a field under the name it had before", R"({ "class": "UiRect", "anchoredPosition": [1, 2] })",
         at + "/anchoredPosition: UiRect has no field 'anchoredPosition' (now 'offset')"},
        {"another class's former name, with no hint", R"({ "class": "Image", "sortingOrder": 2 })",
         at + "/sortingOrder: Image has no field 'sortingOrder'"},
        {"an unknown class", R"({ "class": "Imagee" })", at + "/class: unknown component class 'Imagee'"},
        {"an abstract class", R"({ "class": "LayoutGroup" })", at + "/class: the component class 'LayoutGroup' is abstract"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ContentFixture content;
        content.Index();
        content.run.ExpectError(c.error);
        std::size_t before = content.run.LineCount();
        Scene scene("Case", -1);
        ContentLoader::LoadSceneText(R"({ "objects": [ { "name": "A", "components": [ )" + c.components +
                                         R"(, { "class": "Text", "text": "ok" } ] } ] })",
                                     "case.scene.json", scene);
        EXPECT_EQ(content.run.LinesSince(before), std::vector<std::string>{c.error});
        ASSERT_NE(scene.Find("A"), nullptr);
        ASSERT_NE(scene.Find("A")->GetComponent<Text>(), nullptr);
        EXPECT_EQ(scene.Find("A")->GetComponent<Text>()->text, "ok");
    }
}

TEST(ClassKey, AnAssetClassUnderTheOldKeyIsAnErrorWithAHint) {
    struct AssetCase {
        const char* what;
        std::string text;
        std::string error;
    };
    const std::vector<AssetCase> cases = {
        {"a class name under \"type\"", R"({ "type": "NoteAsset", "text": "x" })",
         "assets/Memo.asset.json: /type: expected the asset's class name under \"class\" (did you mean \"class\"?)"},
        {"no class", R"({ "text": "x" })", "assets/Memo.asset.json: /class: expected the asset's class name"},
        {"an unknown class", R"({ "class": "Nope" })", "assets/Memo.asset.json: /class: unknown asset class 'Nope'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ContentFixture content;
        TypeRegistry::Register<NoteAsset>();
        content.Write("assets/Memo.asset.json", c.text);
        content.Index();
        content.run.ExpectError(c.error);
        content.run.ExpectError("There is no NoteAsset asset named 'Memo'");
        std::size_t before = content.run.LineCount();
        EXPECT_EQ(AssetDatabase::Get<NoteAsset>("Memo"), nullptr);
        const auto lines = content.run.LinesSince(before);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.error);
    }

    // A class beside an authored "type" that holds a class name: the field is read, no hint needed.
    ContentFixture content;
    TypeRegistry::Register<NoteAsset>();
    content.Write("assets/Memo.asset.json", R"({ "class": "NoteAsset", "type": "Image" })");
    content.Index();
    ASSERT_NE(AssetDatabase::Get<NoteAsset>("Memo"), nullptr);
    EXPECT_EQ(AssetDatabase::Get<NoteAsset>("Memo")->type, "Image");
}

}  // namespace
}  // namespace simmer::content_test
