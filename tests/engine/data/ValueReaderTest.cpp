/*
 * Loads a small scene text holding one ListProbe and checks both the values that reach its fields
 * and the lines that the load logs. LoadProbe registers the class and wraps the given JSON fields
 * in a fixed scene, so each test writes just the part it is about. One test reads good lists and
 * expects a silent load; the other goes through a table of bad values and expects one error for
 * each. Both share the static ListProbe::preset, which has to be set before the load because a
 * probe copies it while it is constructed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/engine/data/ContentFixture.h"

// Describing a class must not need the JSON library: the readers that look
// inside values are compiled once, in engine/data.
#ifdef INCLUDE_NLOHMANN_JSON_HPP_
#error "a header that described classes include brings in nlohmann/json.hpp"
#endif

namespace simmer::content_test {
namespace {

// A field missing from the JSON keeps its 0, so { "to": -1 } reads as {0, -1}. The defaulted
// comparison lets a test compare whole vectors of spans.
struct Span {
    float from = 0;
    float to = 0;
    static void Describe(TypeBuilder<Span>& type) { type.Field("from", &Span::from).Field("to", &Span::to); }
    bool operator==(const Span&) const = default;
};

// Lists of every kind of value, and an asset pointer that starts out set.
class ListProbe : public Component {
public:
    // Starting value of record for probes made from now on. With a non-null preset, a null
    // afterwards shows that the loader wrote it, and an unchanged pointer shows that it wrote
    // nothing.
    static inline ProbeRecord* preset = nullptr;

    std::string label;
    std::vector<Span> spans;
    std::vector<ProbeRecord*> records;
    std::vector<Ref<SceneObject>> marks;
    std::vector<ProbeMode> modes;
    std::vector<Vec2> points;
    ProbeRecord* record = preset;
    Event<int> onCount;

    int last = 0;
    void Count(int value) { last = value; }

    static void Describe(TypeBuilder<ListProbe>& type) {
        type.Field("label", &ListProbe::label)
            .Field("spans", &ListProbe::spans)
            .Field("records", &ListProbe::records)
            .Field("marks", &ListProbe::marks)
            .Field("modes", &ListProbe::modes)
            .Field("points", &ListProbe::points)
            .Field("record", &ListProbe::record)
            .Field("onCount", &ListProbe::onCount)
            .Method("Count", &ListProbe::Count);
    }
};

// The fields are pasted in after the class name, so they must be at least one JSON member, with no
// comma before the first or after the last. P is the third object and the probe its first
// component, which gives the path /objects/2/components/0. Returns null when P or its probe was
// not made.
ListProbe* LoadProbe(ContentFixture& content, Scene& scene, const std::string& fields) {
    TypeRegistry::Register<ListProbe>();
    ContentLoader::LoadSceneText(R"({ "objects": [
        { "name": "A" }, { "name": "B" },
        { "name": "P", "components": [ { "class": "ListProbe", )" + fields + R"( } ] } ] })",
                                 "lists.scene.json", scene);
    SceneObject* object = scene.Find("P");
    return object ? object->GetComponent<ListProbe>() : nullptr;
}

TEST(ValueReaders, ReadListsOfEveryKindAndClearAssetsWithNull) {
    ContentFixture content;
    content.Index();
    ProbeRecord* dot = Assets::Create<ProbeRecord>("Dot");
    ProbeRecord* ring = Assets::Create<ProbeRecord>("Ring");
    ListProbe::preset = ring;
    Scene scene("Lists", -1);
    // Counted after the assets exist, so that lines logged while indexing and creating them are
    // left out.
    const std::size_t before = content.run.LineCount();
    ListProbe* p = LoadProbe(content, scene, R"("label": "ok",
        "spans": [ { "from": 1, "to": 2.5 }, { "to": -1 } ],
        "records": [ "Dot", null, "Ring" ],
        "marks": [ "B", "A" ],
        "modes": [ "Fast", "Still" ],
        "points": [ [1, 2], [3, 4] ],
        "record": null,
        "onCount": [ { "target": "P", "component": "ListProbe", "method": "Count" } ])");
    // Reset before the first ASSERT, which would leave the test early and let the pointer reach
    // later tests.
    ListProbe::preset = nullptr;
    EXPECT_EQ(content.run.LinesSince(before), std::vector<std::string>{});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->label, "ok");
    EXPECT_EQ(p->spans, (std::vector<Span>{{1, 2.5f}, {0, -1}}));
    // A null inside the list keeps its place: three values in, three entries out.
    EXPECT_EQ(p->records, (std::vector<ProbeRecord*>{dot, nullptr, ring}));
    ASSERT_EQ(p->marks.size(), 2u);
    EXPECT_EQ(p->marks[0].Get(), scene.Find("B"));
    EXPECT_EQ(p->marks[1].Get(), scene.Find("A"));
    EXPECT_EQ(p->modes, (std::vector<ProbeMode>{ProbeMode::Fast, ProbeMode::Still}));
    EXPECT_EQ(p->points, (std::vector<Vec2>{{1, 2}, {3, 4}}));
    EXPECT_EQ(p->record, nullptr);
    EXPECT_EQ(p->onCount.AuthoredCount(), 1u);
    // Invoking shows that the listener was bound to this very probe: Count stores the 9 in last.
    p->onCount.Invoke(9);
    EXPECT_EQ(p->last, 9);
}

TEST(ValueReaders, EachBadListOrAssetValueIsOneErrorAtItsPointer) {
    struct BadValue {
        const char* what;
        std::string field;
        std::string error;  // after "lists.scene.json: /objects/2/components/0"
    };
    // The number in a path is the index of the bad element: in the second case the 4 follows one
    // good span, so it is at /spans/1.
    const std::vector<BadValue> cases = {
        {"list that is a number", R"("spans": 3)", "/spans: expected an array, found the number 3"},
        {"record that is a number", R"("spans": [ { "from": 1 }, 4 ])",
         "/spans/1: expected an object with the fields of Span, found the number 4"},
        {"record with an unknown field", R"("spans": [ { "from": 1, "length": 2 } ])",
         "/spans/0/length: Span has no field 'length'"},
        {"asset name that is a number", R"("records": [ "Dot", 5 ])",
         "/records/1: expected the name of a ProbeRecord asset, found the number 5"},
        {"asset name that is a flag", R"("record": true)", "/record: expected the name of a ProbeRecord asset, found true"},
        {"asset that does not exist", R"("record": "Nothing")", "/record: there is no ProbeRecord asset named 'Nothing'"},
        {"missing object in a list", R"("marks": [ "A", "Nowhere" ])", "/marks/1: there is no scene object at 'Nowhere'"},
        {"bad enum name in a list", R"("modes": [ "Diagonal" ])",
         "/modes/0: expected one of Still, Slow, Fast, found the string \"Diagonal\""},
        {"short vector in a list", R"("points": [ [1, 2], [3] ])", "/points/1: expected an array of 2 numbers, found 1"},
        {"listeners that are one object", R"("onCount": { "target": "A", "method": "SetActive" })",
         "/onCount: expected an array of listeners, found an object"},
        {"listener that is a number", R"("onCount": [ 3 ])",
         "/onCount/0: expected a listener {\"target\", \"method\"}, found the number 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case keeps the assets and expected errors of one case out of the
        // next.
        ContentFixture content;
        content.Index();
        ProbeRecord* ring = Assets::Create<ProbeRecord>("Ring");
        Assets::Create<ProbeRecord>("Dot");
        ListProbe::preset = ring;
        const std::string error = "lists.scene.json: /objects/2/components/0" + c.error;
        content.run.ExpectError(error);
        const std::size_t before = content.run.LineCount();
        Scene scene("Lists", -1);
        // The good label comes after the bad field, so reading it shows that the loader went on
        // past the error.
        ListProbe* p = LoadProbe(content, scene, c.field + R"(, "label": "ok")");
        ListProbe::preset = nullptr;
        EXPECT_EQ(content.run.LinesSince(before), std::vector<std::string>{error});
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->label, "ok");
        // A value that could not be read leaves the asset pointer as it was.
        EXPECT_EQ(p->record, ring);
    }
}

}  // namespace
}  // namespace simmer::content_test
