/*
 * Checks that content names a component's or asset's class under "class", which leaves "type" free
 * as an ordinary field, and that wrong keys or class names give a precise error. ContentFixture
 * supplies the registered probe classes and a folder; scenes are read from text given here, assets
 * from files written before Index. Each expected error is announced to the run before the load
 * that causes it, then compared with the lines logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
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
    // Declared after content so that it is destroyed first, while the run still exists.
    Scene scene("Case", -1);
    ContentLoader::LoadSceneText(R"({ "objects": [ { "name": "Bar", "components": [
        { "class": "Swatch", "type": "Filled", "fill": 0.25 } ] } ] })",
                                 "case.scene.json", scene);
    Swatch* swatch = scene.Find("Bar")->GetComponent<Swatch>();
    ASSERT_NE(swatch, nullptr);
    // The text resolves to the enum through Swatch's name table, while NoteAsset's "type" below
    // stays a plain string.
    EXPECT_EQ(swatch->type, Swatch::Type::Filled);
    EXPECT_EQ(swatch->fill, 0.25f);
    auto* memo = AssetDatabase::Get<NoteAsset>("Memo");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->type, "memo");
    EXPECT_EQ(memo->text, "buy ginger");
}

struct KeyCase {
    const char* what;
    std::string components;  // of the scene's one object, which also has a Label "ok"
    std::string error;
};

TEST(ClassKey, AnOldKeyIsOneErrorWithAHint) {
    // The faulty component comes first in the array and the Label second, so each error points at
    // index 0 and then at the offending key.
    const std::string at = "case.scene.json: /objects/0/components/0";
    // The hint to use "class" depends on the value: "Swatch" is a registered class and earns it,
    // while "round" and "Swatchh" are not and get the plain message. The note about 'size' comes
    // from Frame's own FormerName entry, which is why Swatch gets none for the same key. Paint is
    // registered but has a pure virtual method, so it can be described and not made.
    const std::vector<KeyCase> cases = {
        {"a class name under \"type\"", R"({ "type": "Swatch", "color": "#ff0000" })",
         at + "/type: expected the component's class name under \"class\" (did you mean \"class\"?)"},
        {"a \"type\" beside the class, holding a class name", R"({ "class": "Frame", "type": "Swatch" })",
         at + "/type: Frame has no field 'type' (did you mean \"class\"?)"},
        {"a \"type\" beside the class, holding something else", R"({ "class": "Frame", "type": "round" })",
         at + "/type: Frame has no field 'type'"},
        {"a \"type\" holding no class name, and no class", R"({ "type": "Swatchh" })",
         at + "/class: expected the component's class name"},
        {"a field under the name it had before", R"({ "class": "Frame", "dimensions": [1, 2] })",
         at + "/dimensions: Frame has no field 'dimensions' (now 'size')"},
        {"another class's former name, with no hint", R"({ "class": "Swatch", "dimensions": 2 })",
         at + "/dimensions: Swatch has no field 'dimensions'"},
        {"an unknown class", R"({ "class": "Swatchh" })", at + "/class: unknown component class 'Swatchh'"},
        {"an abstract class", R"({ "class": "Paint" })", at + "/class: the component class 'Paint' is abstract"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ContentFixture content;
        content.Index();
        content.run.ExpectError(c.error);
        std::size_t before = content.run.LineCount();
        Scene scene("Case", -1);
        ContentLoader::LoadSceneText(R"({ "objects": [ { "name": "A", "components": [ )" + c.components +
                                         R"(, { "class": "Label", "text": "ok" } ] } ] })",
                                     "case.scene.json", scene);
        // Equality with a one-line list also rules out follow-up errors. The checks after it show
        // that a bad component keeps neither its object nor the next component from loading.
        EXPECT_EQ(content.run.LinesSince(before), std::vector<std::string>{c.error});
        ASSERT_NE(scene.Find("A"), nullptr);
        ASSERT_NE(scene.Find("A")->GetComponent<Label>(), nullptr);
        EXPECT_EQ(scene.Find("A")->GetComponent<Label>()->text, "ok");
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
        // The asset is read when Get asks for it, so that one call logs both lines: first the
        // fault in the file, then the missing asset. The check on front() relies on this order.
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
    content.Write("assets/Memo.asset.json", R"({ "class": "NoteAsset", "type": "Swatch" })");
    content.Index();
    ASSERT_NE(AssetDatabase::Get<NoteAsset>("Memo"), nullptr);
    EXPECT_EQ(AssetDatabase::Get<NoteAsset>("Memo")->type, "Swatch");
}

}  // namespace
}  // namespace simmer::content_test
