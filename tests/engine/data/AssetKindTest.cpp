// Asset kinds: which files of the content folder are assets, and how they are made.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/DataTypes.h"
#include "tests/engine/data/ContentFixture.h"

namespace simmer::content_test {
namespace {

// A note keeps the file it came from and, for JSON notes, their "text".
class Note : public Asset {
public:
    // No fields are described, because the loader in NoteKind fills the note itself.
    static void Describe(TypeBuilder<Note>&) {}
    std::string file;
    std::string text;
};

// Counts loader calls, so that the tests can tell a fresh load from a shared asset.
struct Loads {
    int notes = 0;
};

// Builds a kind whose loader makes a Note. An empty folder leaves the kind open to files in any
// folder, as "misc/Loose.json" shows.
AssetKind NoteKind(Loads& loads, std::vector<std::string> suffixes, bool readsJson, std::string folder = "") {
    AssetKind kind;
    kind.suffixes = std::move(suffixes);
    kind.folder = std::move(folder);
    kind.readsJson = readsJson;
    // The counter is captured by reference, so the Loads object must outlive every load through
    // this kind.
    kind.load = [&loads, readsJson](AssetSource& source) -> Asset* {
        // Counted before the check, so a refused file counts as a load too.
        ++loads.notes;
        if (readsJson && !source.Content().is_object()) {
            // The empty pointer stands for the whole document and shows as "/" in the error line.
            source.Context().Error("", "a note is an object");
            return nullptr;
        }
        // Keep takes over ownership; the raw pointer it gives back is what the loader fills in and
        // returns.
        Note* note = source.Keep(std::make_unique<Note>());
        note->file = source.FileName();
        // A missing "text" key leaves the text empty and is no error.
        if (readsJson) note->text = source.Content().value("text", "");
        return note;
    };
    return kind;
}

TEST(AssetKind, FilesAreIndexedByTheKindThatClaimsThem) {
    struct FileCase {
        const char* file;
        const char* name;  // the asset's name; empty when the file is no asset
        const char* kind;
    };
    const std::vector<FileCase> cases = {
        {"notes/Pie.note.txt", "Pie", "note"},
        {"notes/deep/Tart.note.txt", "Tart", "note"},
        {"assets/Stage.asset.json", "Stage", "asset"},  // ".asset.json" wins over the plainer ".json"
        {"misc/Loose.json", "Loose", "loose"},
        {"templates/Bubble.template.json", "Bubble", "template"},
        {"sprites/Crate.svg", "", ""},  // the data layer knows no pictures
        {"pinned/Board.pin", "Board", "pin"},
        {"notes/Board2.pin", "", ""},  // pins only count in "pinned"
        {"docs/readme.txt", "", ""},
        {"sounds/Bell.wav", "", ""},
    };
    ContentFixture content;
    Loads loads;
    AssetDatabase::RegisterKind("note", NoteKind(loads, {".note.txt"}, false));
    AssetDatabase::RegisterKind("loose", NoteKind(loads, {".json"}, true));
    AssetDatabase::RegisterKind("pin", NoteKind(loads, {".pin"}, false, "pinned"));
    for (const auto& c : cases) content.Write(c.file, "{}");
    content.Index();

    std::vector<std::string> expectedNames;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        if (*c.name) {
            expectedNames.push_back(c.name);
            EXPECT_EQ(AssetDatabase::IndexedKind(c.name), c.kind);
        }
    }
    std::sort(expectedNames.begin(), expectedNames.end());
    EXPECT_EQ(AssetDatabase::IndexedNames(), expectedNames);
    EXPECT_EQ(AssetDatabase::IndexedKind("Crate"), "");
    EXPECT_EQ(loads.notes, 0);  // indexing makes nothing
}

TEST(AssetKind, TheKindsLoaderMakesTheAssetOnceAndItIsShared) {
    ContentFixture content;
    Loads loads;
    TypeRegistry::Register<Note>();
    AssetDatabase::RegisterKind("note", NoteKind(loads, {".note.json"}, true));
    content.Write("notes/Pie.note.json", R"({ "text": "bake at 180" })");
    // Valid JSON, but an array: it gets as far as the loader, which refuses it.
    content.Write("notes/Broken.note.json", R"([1, 2])");
    // Cut off after the key, so parsing fails before a loader could run.
    content.Write("notes/Garbled.note.json", R"({ "text": )");
    content.Index();

    Note* pie = AssetDatabase::Get<Note>("Pie");
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->Name(), "Pie");
    EXPECT_EQ(pie->file, "notes/Pie.note.json");
    EXPECT_EQ(pie->text, "bake at 180");
    EXPECT_EQ(AssetDatabase::Get<Note>("Pie"), pie);
    // Two Get calls made one load, so the second was answered with the asset already made.
    EXPECT_EQ(loads.notes, 1);

    // A file the loader refuses is reported once and not read again.
    content.run.ExpectError("notes/Broken.note.json: /: a note is an object");
    content.run.ExpectError("There is no Note asset named 'Broken'");
    EXPECT_EQ(AssetDatabase::Get<Note>("Broken"), nullptr);
    EXPECT_EQ(AssetDatabase::Get<Note>("Broken"), nullptr);
    // Pie was the first load and Broken the second; asking for Broken again adds none.
    EXPECT_EQ(loads.notes, 2);
    EXPECT_EQ(content.run.CountLogged("notes/Broken.note.json: /: a note is an object"), 1u);

    // Files that are not JSON never reach the loader.
    content.run.ExpectError("notes/Garbled.note.json: /: the file is not valid JSON*");
    content.run.ExpectError("There is no Note asset named 'Garbled'");
    EXPECT_EQ(AssetDatabase::Get<Note>("Garbled"), nullptr);
    // Still 2, so the garbled file did not get to the loader.
    EXPECT_EQ(loads.notes, 2);
}

// A derived kind makes an asset from a file that is something else first; a file written as
// the asset of that name, whichever is found first, stands in for it without a clash, while two
// files written as assets of one name still clash.
TEST(AssetKind, AFileWrittenAsTheAssetStandsInForADerivedOne) {
    ContentFixture content;
    Loads loads;
    TypeRegistry::Register<Note>();
    AssetKind derived = NoteKind(loads, {".page.txt"}, false, "pages");
    derived.derived = true;
    AssetDatabase::RegisterKind("page", std::move(derived));
    AssetDatabase::RegisterKind("note", NoteKind(loads, {".note.json"}, true));
    content.Write("pages/Pie.page.txt", "");
    content.Write("pages/Tart.page.txt", "");
    content.Write("notes/Tart.note.json", R"({ "text": "written out" })");
    content.Write("notes/a/Bun.note.json", R"({ "text": "first" })");
    content.Write("notes/b/Bun.note.json", R"({ "text": "second" })");
    content.Write("pages/Bun.page.txt", "");
    content.run.ExpectError("notes/*");  // the clash of the two Buns, whichever is found second
    content.Index();

    EXPECT_EQ(AssetDatabase::IndexedKind("Pie"), "page");
    EXPECT_EQ(AssetDatabase::Get<Note>("Pie")->file, "pages/Pie.page.txt");
    EXPECT_EQ(AssetDatabase::IndexedKind("Tart"), "note");
    EXPECT_EQ(AssetDatabase::Get<Note>("Tart")->text, "written out");
    EXPECT_EQ(AssetDatabase::IndexedKind("Bun"), "note");
    std::size_t clashes = 0;
    for (const std::string& line : content.run.ErrorLines()) clashes += line.find("already named") != std::string::npos;
    EXPECT_EQ(clashes, 1u);
}

TEST(AssetKind, TextIsLoadedAsTheKindItsFileNameTells) {
    ContentFixture content;
    Loads loads;
    AssetDatabase::RegisterKind("note", NoteKind(loads, {".note.json"}, true));
    content.Index();

    // The text comes from memory and no such file exists in the content folder. The file name
    // serves to pick the kind by its suffix and to name the source in errors.
    auto* note = dynamic_cast<Note*>(AssetDatabase::LoadText("Soup", R"({ "text": "stir" })", "Soup.note.json"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, "stir");
    auto* record = dynamic_cast<ProbeRecord*>(
        AssetDatabase::LoadText("Stage", R"({ "class": "ProbeRecord", "title": "Hall" })", "Stage.asset.json"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->title, "Hall");

    // The error names the file, "Soup.txt", and not the asset name "Other" that was asked for.
    content.run.ExpectError("Soup.txt: /: no asset kind reads a file named like this");
    EXPECT_EQ(AssetDatabase::LoadText("Other", "{}", "Soup.txt"), nullptr);
    EXPECT_EQ(content.run.ErrorLines(),
              std::vector<std::string>{"Soup.txt: /: no asset kind reads a file named like this"});
}

// The data layer knows no picture files: sprites are assets once render
// registers its kind (tests/engine/render/SpriteKindTest.cpp).
TEST(AssetKind, TheDataLayerAloneKnowsNoPictures) {
    ContentFixture content;
    content.Write("sprites/Crate.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>");
    content.Write("assets/Stage.asset.json", R"({ "class": "ProbeRecord" })");
    content.Index();
    EXPECT_EQ(AssetDatabase::IndexedNames(), std::vector<std::string>{"Stage"});
    EXPECT_FALSE(AssetDatabase::IsKindRegistered("sprite"));
}

}  // namespace
}  // namespace simmer::content_test
