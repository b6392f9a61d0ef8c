#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/Template.h"
#include "tests/engine/data/ContentFixture.h"

// Which object a path names when names repeat, and what a path that names
// none says: the rules the loader keeps however it finds the objects.
namespace simmer::content_test {
namespace {

// Renames its object when its title is read: a field read that changes what paths name.
class Renamer : public Component {
public:
    std::string Title() const { return Owner().Name(); }
    void SetTitle(std::string title) { Owner().SetName(std::move(title)); }
    static void Describe(TypeBuilder<Renamer>& type) { type.Field("title", &Renamer::Title, &Renamer::SetTitle); }
};

struct PathCase {
    const char* path;
    std::vector<std::size_t> expected;  // root index, then child indices; empty: no object
};

TEST(ReferencePath, RepeatedNamesAndOddPathsNameWhatTheyAlwaysNamed) {
    // Two roots named Shelf (the second alone has a Lid), and a Rack with two Hooks (the second alone has a Pan).
    const std::string objects = R"(
        { "name": "Shelf", "children": [ { "name": "Jar" } ] },
        { "name": "Shelf", "children": [ { "name": "Jar" }, { "name": "Lid" } ] },
        { "name": "Rack", "children": [ { "name": "Hook" }, { "name": "Hook", "children": [ { "name": "Pan" } ] } ] },
        { "name": "" })";
    const std::vector<PathCase> cases = {
        {"Shelf", {0}},                  // the first of a name
        {"Shelf/Jar", {0, 0}},           // the first root from which the rest resolves
        {"Shelf/Lid", {1, 1}},           // ... even when that is a later one
        {"Rack/Hook", {2, 0}},           // the first child of a name
        {"Rack/Hook/Pan", {}},           // below the roots, only that first child is looked in
        {"Shelf/", {0}},                 // a slash at the end names the object before it
        {"Rack/Hook/", {2, 0}},
        {"Rack//Hook", {}},              // an empty name between slashes names a child with no name
        {"", {3}},                       // the root with no name
        {"Nowhere/Jar", {}},
        {"Shelf/Jar/Lid", {}},
    };
    for (const PathCase& c : cases) {
        ContentFixture content;
        if (c.expected.empty()) {
            content.run.ExpectError(std::string("paths.scene.json: /objects/4/components/0/target: there is no scene object at '") +
                                    c.path + "'");
        }
        Scene& scene = content.run.NewScene();
        const std::string text = R"({ "objects": [ )" + objects +
                                 R"(, { "name": "Probe", "components": [ { "class": "LoaderProbe", "target": ")" +
                                 c.path + R"(" } ] } ] })";
        ASSERT_TRUE(ContentLoader::LoadSceneText(text, "paths.scene.json", scene)) << c.path;
        SceneObject* expected = nullptr;
        if (!c.expected.empty()) {
            expected = scene.GetRoot(c.expected[0]);
            for (std::size_t i = 1; i < c.expected.size(); ++i) expected = expected->GetChild(c.expected[i]);
        }
        auto* probe = scene.GetRoot(4)->GetComponent<LoaderProbe>();
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->target.Get(), expected) << c.path;
    }
}

TEST(ReferencePath, InsideATemplateCopyPathsStartAtItsRootAndRepeatedNamesGoToTheFirst) {
    ContentFixture content;
    content.Write("templates/Crate.template.json", R"({ "name": "Crate",
        "components": [ { "class": "LoaderProbe", "target": "Slot/Egg" } ],
        "children": [
          { "name": "Slot" },
          { "name": "Slot", "children": [ { "name": "Egg" } ] },
          { "name": "Lid", "components": [ { "class": "LoaderProbe", "target": "" } ] } ] })");
    content.Index();
    content.run.ExpectError("templates/Crate.template.json: /components/0/target: there is no scene object at 'Slot/Egg'");
    Scene& scene = content.run.NewScene();
    auto* tmpl = AssetDatabase::Get<Template>("Crate");
    ASSERT_NE(tmpl, nullptr);
    SceneObject* copy = Instantiate(tmpl, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->GetComponent<LoaderProbe>()->target);
    // An empty path names the copy's root.
    EXPECT_EQ(copy->Find("Lid")->GetComponent<LoaderProbe>()->target.Get(), copy);
    EXPECT_EQ(scene.RootCount(), 1u);
}

TEST(ReferencePath, AnObjectRenamedWhileTheFileIsReadIsFoundByItsNewName) {
    ContentFixture content;
    TypeRegistry::Register<Renamer>();
    content.run.ExpectError("renamed.scene.json: /objects/2/components/0/target: there is no scene object at 'Old'");
    Scene& scene = content.run.NewScene();
    // The first object resolves a reference (and the loader finds its names)
    // before its second component renames it.
    ContentLoader::LoadSceneText(R"({ "objects": [
        { "name": "Old", "components": [ { "class": "LoaderProbe", "target": "Old" }, { "class": "Renamer", "title": "New" } ] },
        { "name": "ByNewName", "components": [ { "class": "LoaderProbe", "target": "New" } ] },
        { "name": "ByOldName", "components": [ { "class": "LoaderProbe", "target": "Old" } ] } ] })",
                                 "renamed.scene.json", scene);
    SceneObject* renamed = scene.GetRoot(0);
    EXPECT_EQ(renamed->Name(), "New");
    EXPECT_EQ(renamed->GetComponent<LoaderProbe>()->target.Get(), renamed);
    EXPECT_EQ(scene.GetRoot(1)->GetComponent<LoaderProbe>()->target.Get(), renamed);
    EXPECT_FALSE(scene.GetRoot(2)->GetComponent<LoaderProbe>()->target);
}

}  // namespace
}  // namespace simmer::content_test
