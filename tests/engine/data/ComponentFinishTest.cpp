/*
 * Checks the finish step that a component type can register with its builder. A probe records the
 * value and the clean flag it sees on each call, and the tests compare these records with what the
 * file leaves behind. The values pass through up to three layers: the template, a template nesting
 * it, and the scene's overrides. Finishing must come after the last layer, once per component,
 * both for loaded scenes and for copies made in play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/Template.h"
#include "tests/engine/data/ContentFixture.h"

namespace simmer::content_test {
namespace {

// Checks its authored value once loading is over: what it saw, and how often.
class CheckedProbe : public Component {
public:
    int count = 0;
    // One entry per finish call, so the length tells how often it ran and the entry tells what it
    // saw.
    std::vector<int> seen;
    std::vector<bool> cleanAtFinish;

    // Registering Finish with the type is what makes the loader call it; the component's own
    // lifecycle has no part in it.
    static void Describe(TypeBuilder<CheckedProbe>& type) {
        type.Field("count", &CheckedProbe::count).Finish(&CheckedProbe::Finish);
    }
    void Finish(ReadContext& context, const std::string& pointer, bool clean) {
        seen.push_back(count);
        // Recorded before the check below, so the flag speaks of errors from reading the fields
        // and not of this one.
        cleanAtFinish.push_back(clean);
        // The pointer passed in leads to this component in its file, and the context adds the file
        // name in front.
        if (count == 0) context.Error(pointer, Name() + ": count must not be 0");
    }
};

// A template holding a probe, and one nesting it with an override of its own.
constexpr const char* kChecked = R"({ "name": "Checked",
  "components": [ { "class": "CheckedProbe", "count": 1 } ] })";
// The empty path in "overrides" means the root of the nested copy, so Inner ends up with 2 in
// place of the template's 1.
constexpr const char* kOuter = R"({ "name": "Outer",
  "children": [ { "template": "Checked", "name": "Inner", "overrides": { "": { "CheckedProbe": { "count": 2 } } } } ] })";

// A content folder with both templates, indexed and ready. The probe type is registered before the
// templates that name it are indexed.
struct Loaded {
    ContentFixture content;
    Loaded() {
        TypeRegistry::Register<CheckedProbe>();
        content.Write("templates/Checked.template.json", kChecked);
        content.Write("templates/Outer.template.json", kOuter);
        content.Index();
    }
    // Gives null when there is no object at the path, or when it has no probe.
    CheckedProbe* ProbeAt(Scene& scene, const char* path) {
        SceneObject* object = scene.Find(path);
        return object ? object->GetComponent<CheckedProbe>() : nullptr;
    }
};

struct FinishCase {
    const char* what;
    const char* object;  // the scene's one object
    const char* path;    // of the probe
    int seen;            // the value its one finish call saw
};

TEST(ComponentFinish, RunsOnceWithTheValueTheWholeFileLeaves) {
    // The nested case with both overrides passes through three values: Checked says 1, Outer makes
    // it 2 and the scene makes it 9. The probe must see 9 alone; finishing after each layer would
    // record the others too.
    const std::vector<FinishCase> cases = {
        {"a component of the scene itself",
         R"({ "name": "Own", "components": [ { "class": "CheckedProbe", "count": 5 } ] })", "Own", 5},
        {"a template copy's, after the scene's override",
         R"({ "template": "Checked", "name": "Copy", "overrides": { "": { "CheckedProbe": { "count": 7 } } } })",
         "Copy", 7},
        {"a template copy's without an override", R"({ "template": "Checked", "name": "Copy" })", "Copy", 1},
        {"a nested copy's, after both overrides",
         R"({ "template": "Outer", "name": "Copy", "overrides": { "Inner": { "CheckedProbe": { "count": 9 } } } })",
         "Copy/Inner", 9},
        {"a nested copy's, after its template's override", R"({ "template": "Outer", "name": "Copy" })", "Copy/Inner",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded loaded;
        Scene scene("Case", -1);
        ASSERT_TRUE(ContentLoader::LoadSceneText(std::string(R"({ "objects": [ )") + c.object + " ] }",
                                                 "case.scene.json", scene));
        CheckedProbe* probe = loaded.ProbeAt(scene, c.path);
        ASSERT_NE(probe, nullptr);
        // Comparing with a list of one entry checks the value and the single call together.
        EXPECT_EQ(probe->seen, std::vector<int>{c.seen});
        EXPECT_EQ(probe->cleanAtFinish, std::vector<bool>{true});
    }
}

TEST(ComponentFinish, ItsErrorsAreContentErrorsWithTheFileAndPointer) {
    Loaded loaded;
    // "three" is refused, so Broken keeps its default count of 0 and then fails the finish check
    // too: two lines for one object. Empty has no field error, just the default 0.
    const std::vector<std::string> expected = {
        "case.scene.json: /objects/0/components/0/count: expected a whole number, found the string \"three\"",
        "case.scene.json: /objects/0/components/0: Broken: count must not be 0",
        "case.scene.json: /objects/1/components/0: Empty: count must not be 0",
    };
    for (const auto& line : expected) loaded.content.run.ExpectError(line);
    std::size_t before = loaded.content.run.LineCount();
    Scene scene("Case", -1);
    // Content errors do not make the load fail; it still returns true.
    ASSERT_TRUE(ContentLoader::LoadSceneText(R"({ "objects": [
        { "name": "Broken", "components": [ { "class": "CheckedProbe", "count": "three" } ] },
        { "name": "Empty", "components": [ { "class": "CheckedProbe" } ] } ] })",
                                             "case.scene.json", scene));
    // The checks come after every field of the file, in the order the components were made.
    EXPECT_EQ(loaded.content.run.LinesSince(before), expected);
    // A component whose own fields had an error is told so.
    EXPECT_EQ(loaded.ProbeAt(scene, "Broken")->cleanAtFinish, std::vector<bool>{false});
    EXPECT_EQ(loaded.ProbeAt(scene, "Empty")->cleanAtFinish, std::vector<bool>{true});
}

TEST(ComponentFinish, CopiesMadeInPlayAreFinishedBeforeInstantiateReturns) {
    Loaded loaded;
    Scene& scene = loaded.content.run.NewScene();
    SceneObject* copy = Instantiate(AssetDatabase::Get<Template>("Outer"), scene.CreateObject("Holder"));
    ASSERT_NE(copy, nullptr);
    // No step has run since Instantiate, so the record was made within that call. The value is 2,
    // from the override in Outer.
    EXPECT_EQ(copy->Find("Inner")->GetComponent<CheckedProbe>()->seen, std::vector<int>{2});
}

}  // namespace
}  // namespace simmer::content_test
