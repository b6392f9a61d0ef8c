/*
 * Exercises loading of JSON scenes, assets and templates into live objects, and the error lines
 * logged when content is broken. A typical case writes files through a ContentFixture, calls Index
 * so they can be found by name, announces the error lines it expects, then loads or validates and
 * compares the log and the objects built. Some cases hand text straight to ContentLoader, while
 * others go through SceneManager, where a load or unload takes effect after a Step. The order
 * matters: files go in before Index unless a case is about later changes, and the log position is
 * taken just before the action so that earlier lines don't count. The last cases define small
 * components of their own and register them before content naming them is loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ContentLoader.h"
#include "engine/data/Template.h"
#include "tests/engine/data/ContentFixture.h"

namespace simmer::content_test {
namespace {

// Gives null both when the path finds no object and when the object has no LoaderProbe, so a
// caller that must tell the two apart has to call Find itself. The pointer belongs to the scene's
// object and is not to be kept past the scene.
LoaderProbe* ProbeAt(Scene& scene, const char* path) {
    SceneObject* object = scene.Find(path);
    return object ? object->GetComponent<LoaderProbe>() : nullptr;
}

// Every file of these cases: an intact object, a plain one, and the case's object.
std::string SceneWith(const std::string& caseObject) {
    // The argument is pasted in as the last array element, so it must be one complete JSON object
    // with no trailing comma. Being third, it sits at index 2, which is why expected error paths
    // begin with /objects/2. Intact names Plain, which comes after it in the file, so a reference
    // to a later object is covered too.
    return R"({ "objects": [
      { "name": "Intact", "id": "intact", "components": [ { "class": "LoaderProbe", "count": 3, "target": "Plain" } ] },
      { "name": "Plain" },
      )" + caseObject + R"(
    ] })";
}

// One row of the table: the label shown when a check fails, the JSON pasted in by SceneWith, and
// the full text of the log line.
struct BrokenCase {
    const char* what;
    std::string object;  // the third object of the scene
    std::string error;   // the one error line expected
};

// Checks containment of faults: a bad part is reported once and dropped, while its sibling fields,
// components and objects still load. Each row therefore carries a LoaderProbe labelled "ok" beside
// the fault, and the label is read back at the end.
TEST(ContentLoader, EachBrokenThingIsOneErrorAndTheRestLoads) {
    // File name, then the path of the value inside the JSON with array positions counted from 0.
    // For example, a bad second item in the list field is reported at
    // /objects/2/components/0/list/1.
    const std::string at = "case.scene.json: /objects/2";
    // The expected strings are compared whole, so rewording a loader message means changing its
    // row here. A fault is placed in the file where it was written: the self-containing template
    // is reported under templates/Loop.template.json, although the scene's object is what brings
    // it in. A new row needs a LoaderProbe with the label "ok" on an object named Case, or the
    // shared checks below fail.
    const std::vector<BrokenCase> cases = {
        {"unknown type", R"({ "name": "Case", "components": [ { "class": "Nope" }, { "class": "LoaderProbe", "label": "ok" } ] })",
         at + "/components/0/class: unknown component class 'Nope'"},
        {"unknown field", R"({ "name": "Case", "components": [ { "class": "LoaderProbe", "maxLow": 1, "label": "ok" } ] })",
         at + "/components/0/maxLow: LoaderProbe has no field 'maxLow'"},
        {"wrong value type", R"({ "name": "Case", "components": [ { "class": "LoaderProbe", "count": "three", "label": "ok" } ] })",
         at + "/components/0/count: expected a whole number, found the string \"three\""},
        {"fraction for a whole number", R"({ "name": "Case", "components": [ { "class": "LoaderProbe", "count": 1.5, "label": "ok" } ] })",
         at + "/components/0/count: expected a whole number, found the number 1.5"},
        {"bad enum name", R"({ "name": "Case", "components": [ { "class": "LoaderProbe", "mode": "Medium", "label": "ok" } ] })",
         at + "/components/0/mode: expected one of Still, Slow, Fast, found the string \"Medium\""},
        {"missing reference", R"({ "name": "Case", "components": [ { "class": "LoaderProbe", "target": "Nowhere", "label": "ok" } ] })",
         at + "/components/0/target: there is no scene object at 'Nowhere'"},
        {"dangling id", R"({ "name": "Case", "components": [ { "class": "LoaderProbe", "target": "#ghost", "label": "ok" } ] })",
         at + "/components/0/target: there is no scene object with the id 'ghost'"},
        {"reference of the wrong type", R"({ "name": "Case", "components": [ { "class": "LoaderProbe", "other": "Plain", "label": "ok" } ] })",
         at + "/components/0/other: the scene object 'Plain' has no LoaderProbe component"},
        {"missing asset", R"({ "name": "Case", "components": [ { "class": "LoaderProbe", "record": "NoSuch", "label": "ok" } ] })",
         at + "/components/0/record: there is no ProbeRecord asset named 'NoSuch'"},
        {"asset of the wrong type", R"({ "name": "Case", "components": [ { "class": "LoaderProbe", "record": "Soup", "label": "ok" } ] })",
         at + "/components/0/record: the asset 'Soup' is a SpareRecord, not a ProbeRecord"},
        {"duplicate id", R"({ "name": "Case", "id": "intact", "components": [ { "class": "LoaderProbe", "label": "ok" } ] })",
         at + "/id: the id 'intact' is already used in this file"},
        {"template that contains itself", R"({ "name": "Case", "children": [ { "template": "Loop" } ], "components": [ { "class": "LoaderProbe", "label": "ok" } ] })",
         "templates/Loop.template.json: /children/0/template: the template 'Loop' contains itself (Loop > Loop)"},
        {"unknown object field", R"({ "name": "Case", "colour": "red", "components": [ { "class": "LoaderProbe", "label": "ok" } ] })",
         at + "/colour: a scene object has no field 'colour'"},
        {"unknown layer", R"({ "name": "Case", "layer": "Ceiling", "components": [ { "class": "LoaderProbe", "label": "ok" } ] })",
         at + "/layer: unknown layer \"Ceiling\""},
        {"short vector", R"({ "name": "Case", "components": [ { "class": "LoaderProbe", "offset": [1], "label": "ok" } ] })",
         at + "/components/0/offset: expected an array of 2 numbers, found 1"},
        {"bad colour", R"({ "name": "Case", "components": [ { "class": "LoaderProbe", "tint": "#12345z", "label": "ok" } ] })",
         at + "/components/0/tint: expected a colour \"#rrggbb\" or \"#rrggbbaa\", found the string \"#12345z\""},
        {"bad list item", R"({ "name": "Case", "components": [ { "class": "LoaderProbe", "list": [1, "two", 3], "label": "ok" } ] })",
         at + "/components/0/list/1: expected a whole number, found the string \"two\""},
        {"listener with an unknown method", R"({ "name": "Case", "components": [ { "class": "LoaderProbe", "label": "ok",
            "onPoke": [ { "target": "Intact", "component": "LoaderProbe", "method": "Jump" } ] } ] })",
         at + "/components/0/onPoke/0/method: LoaderProbe has no bindable method 'Jump'"},
        {"listener argument of the wrong type", R"({ "name": "Case", "components": [ { "class": "LoaderProbe", "label": "ok",
            "onPoke": [ { "target": "Intact", "component": "LoaderProbe", "method": "SetValue", "argument": "x" } ] } ] })",
         at + "/components/0/onPoke/0/argument: expected a whole number, found the string \"x\""},
        {"listener needing an argument the event lacks", R"({ "name": "Case", "components": [ { "class": "LoaderProbe", "label": "ok",
            "onPoke": [ { "target": "Intact", "component": "LoaderProbe", "method": "SetValue" } ] } ] })",
         at + "/components/0/onPoke/0/method: method 'SetValue' takes an integer, which this event does not pass; give an \"argument\""},
        {"a component written as a listener's argument", R"({ "name": "Case", "components": [ { "class": "LoaderProbe", "label": "ok",
            "onProbe": [ { "target": "Intact", "component": "LoaderProbe", "method": "Hear", "argument": "Intact" } ] } ] })",
         at + "/components/0/onProbe/0/argument: a LoaderProbe is passed by the event it is bound to, not written as an argument"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture per row keeps one row's files, log and expected errors apart from the
        // next.
        ContentFixture content;
        content.Write("assets/Soup.asset.json", R"({ "class": "SpareRecord" })");
        // Written for all rows, though a single row uses it. That row nests the template in a
        // child, so the outer object and its own probe can still be built when the child is
        // refused.
        content.Write("templates/Loop.template.json", R"({ "name": "Loop", "children": [ { "template": "Loop" } ] })");
        content.Index();
        content.run.ExpectError(c.error);
        // Taken after Index, so the comparison below covers just what the load logs.
        std::size_t before = content.run.LineCount();
        // Declared after the fixture and so destroyed before it, while the engine and assets set
        // up by the fixture are still there.
        Scene scene("Case", -1);
        // A faulty object does not make the load as a whole fail: the result stays true and the
        // fault shows in the log alone.
        EXPECT_TRUE(ContentLoader::LoadSceneText(SceneWith(c.object), "case.scene.json", scene));
        // Comparing the whole list catches a missing line, a second error caused by the first, and
        // a stray line of another kind.
        EXPECT_EQ(content.run.LinesSince(before), std::vector<std::string>{c.error});

        LoaderProbe* intact = ProbeAt(scene, "Intact");
        // A failed ASSERT leaves the whole test, not just this round, so the remaining rows would
        // not run. It is needed because the next lines dereference the pointer.
        ASSERT_NE(intact, nullptr);
        EXPECT_EQ(intact->count, 3);
        EXPECT_EQ(intact->target.Get(), scene.Find("Plain"));
        // In the unknown type row the probe is the second component, so finding it shows that the
        // refused first one did not stop the list.
        LoaderProbe* broken = ProbeAt(scene, "Case");
        ASSERT_NE(broken, nullptr);
        EXPECT_EQ(broken->label, "ok");
    }
}

// Covers faults that concern the file as a whole: text that can't be parsed, a wrong top-level
// shape or an unknown top-level field. Their paths are the root "/" or a top-level key, and one
// line is expected for each file.
TEST(ContentLoader, FileLevelFaultsAreOneErrorEach) {
    struct FileCase {
        const char* what;
        std::string text;
        std::string error;
    };
    // The column points one past the last character read: the truncated text is 29 characters
    // long, counting its trailing space, so the end is met at column 30. The overflow message
    // carries no position. Parser wording is part of these strings, so a change in the JSON
    // library's messages shows up here.
    const std::vector<FileCase> cases = {
        {"truncated file", R"({ "objects": [ { "name": "A" )",
         "cut.scene.json: /: the file is not valid JSON at line 1, column 30: syntax error while parsing object - "
         "unexpected end of input; expected '}'"},
        {"number too large", R"({ "objects": [ 1e99999 ] })",
         "cut.scene.json: /: the file is not valid JSON: number overflow parsing '1e99999'"},
        {"not an object", R"([1, 2])", "cut.scene.json: /: expected a scene object {\"objects\": [...]}, found an array"},
        {"objects not a list", R"({ "objects": 3 })", "cut.scene.json: /objects: expected an array of scene objects"},
        {"unknown top-level field", R"({ "objects": [], "lights": [] })", "cut.scene.json: /lights: a scene has no field 'lights'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ContentFixture content;
        content.Index();
        content.run.ExpectError(c.error);
        std::size_t before = content.run.LineCount();
        Scene scene("Cut", -1);
        // The return value is left unchecked, so this test pins down the log line and says nothing
        // about which of these faults make the load fail.
        ContentLoader::LoadSceneText(c.text, "cut.scene.json", scene);
        EXPECT_EQ(content.run.LinesSince(before), std::vector<std::string>{c.error});
    }
}

// One scene sets the kinds of field LoaderProbe offers, then fires its events to see that the
// listeners written in the file reach the right object with the right argument.
TEST(ContentLoader, LoadsEveryKindOfValueAndBindsListeners) {
    ContentFixture content;
    content.Write("assets/Stage.asset.json", R"({ "class": "ProbeRecord", "title": "StageScene" })");
    content.Index();
    Scene scene("Full", -1);
    // The child is named both by path (Root/Child) and by id (#child), and both forms are used
    // before the child appears in the text. The second onPoke listener has no "component", so its
    // method is looked up on the scene object itself.
    ContentLoader::LoadSceneText(R"(
      // comments are allowed
      { "objects": [
        { "name": "Root", "tag": "Waypoint", "layer": "Shelf", "position": [10, 20], "rotation": 90, "scale": [2, 2],
          "components": [ { "class": "LoaderProbe", "enabled": false, "count": -4, "speed": 2.5, "label": "pot", "flag": true,
            "mode": "Fast", "offset": [1, 2], "tint": "#ff000080", "target": "Root/Child", "other": "#child",
            "record": "Stage", "list": [1, 2, 3],
            "onPoke": [ { "target": "#child", "component": "LoaderProbe", "method": "SetValue", "argument": 7 },
                        { "target": "Root/Child", "method": "SetActive", "argument": false } ],
            "onValue": [ { "target": "#child", "component": "LoaderProbe", "method": "SetValue" },
                         { "target": "#child", "component": "LoaderProbe", "method": "Poke" } ],
            "onProbe": [ { "target": "#child", "component": "LoaderProbe", "method": "Hear" } ] } ],
          "children": [ { "name": "Child", "id": "child", "active": true, "components": [ { "class": "LoaderProbe" } ] } ] }
      ] })",
                                 "full.scene.json", scene);
    LoaderProbe* p = ProbeAt(scene, "Root");
    LoaderProbe* child = ProbeAt(scene, "Root/Child");
    ASSERT_NE(p, nullptr);
    ASSERT_NE(child, nullptr);
    SceneObject& root = p->Owner();
    EXPECT_EQ(root.tag, "Waypoint");
    // The file gives the layer by name and the object stores its number: Shelf is layer 6.
    EXPECT_EQ(root.layer, 6);
    EXPECT_EQ(root.transform.LocalPosition(), Vec2(10, 20));
    EXPECT_EQ(root.transform.LocalRotation(), 90);
    EXPECT_FALSE(p->Enabled());
    EXPECT_EQ(p->count, -4);
    EXPECT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "pot");
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->mode, ProbeMode::Fast);
    // The last two hex digits are alpha: 80 is 128, giving 128/255. The comparison is for
    // equality, so the loader has to arrive at the same float values.
    EXPECT_EQ(p->tint, (Color{1, 0, 0, 128.0f / 255.0f}));
    // A reference to an object yields the object, while a reference to a component yields the
    // LoaderProbe found on the object named. Here one is written as a path and the other as an id,
    // and they meet at the same child.
    EXPECT_EQ(p->target.Get(), &child->Owner());
    EXPECT_EQ(p->other.Get(), child);
    ASSERT_NE(p->record, nullptr);
    EXPECT_EQ(p->record->title, "StageScene");
    EXPECT_EQ(p->list, (std::vector<int>{1, 2, 3}));

    EXPECT_EQ(p->onPoke.AuthoredCount(), 2u);
    // Runs both listeners: the first passes the written argument 7 to SetValue, the second
    // switches the child off. The child stays inactive from here on, and the events below are
    // still expected to reach it.
    p->onPoke.Invoke();
    EXPECT_EQ(child->lastValue, 7);
    EXPECT_FALSE(child->Owner().ActiveSelf());
    // Neither listener has a written argument. SetValue receives the event's 42, while Poke takes
    // none and the value is dropped, which is why pokes is 1 afterwards.
    p->onValue.Invoke(42);  // the event's own argument
    EXPECT_EQ(child->lastValue, 42);
    EXPECT_EQ(child->pokes, 1);
    p->onProbe.Invoke(p);  // a component the event passes
    EXPECT_EQ(child->heard, p);
}

// An asset is one object however many scenes name it, so the pointers are compared rather than the
// contents.
TEST(ContentLoader, AssetsAreSharedByIdentityAcrossScenes) {
    ContentFixture content;
    content.Write("assets/Stage.asset.json", R"({ "class": "ProbeRecord", "title": "StageScene" })");
    for (const char* name : {"One", "Two"}) {
        content.Write(std::string("scenes/") + name + ".scene.json",
                      R"({ "objects": [ { "name": "P", "components": [ { "class": "LoaderProbe", "record": "Stage" } ] } ] })");
    }
    content.Index();
    Scene& one = content.run.engine().LoadSceneNow("One");
    Scene& two = content.run.engine().LoadSceneNow("Two");
    // Needed before the comparisons: two references that both failed to resolve would be null and
    // would compare equal.
    ASSERT_NE(ProbeAt(one, "P")->record, nullptr);
    EXPECT_EQ(ProbeAt(one, "P")->record, ProbeAt(two, "P")->record);
    EXPECT_EQ(ProbeAt(one, "P")->record, AssetDatabase::Get<ProbeRecord>("Stage"));
}

// Tells a well-formed name with no scene behind it from a name that is refused outright. Both end
// as a finished, failed operation with one error line.
TEST(ContentLoader, SceneNamesAreCheckedBeforeAnyFileIsOpened) {
    ContentFixture content;
    // Lies in the content root rather than in scenes/, so "../secret" would lead to a real file if
    // the name were simply joined to the scenes folder.
    content.Write("secret.scene.json", R"({ "objects": [ { "name": "Secret" } ] })");
    content.Index();
    struct NameCase {
        const char* name;
        std::string error;
    };
    // The last row consists of dots alone, a character the message allows, and is still refused.
    // Checking characters one by one is therefore not enough to meet this table.
    const std::vector<NameCase> cases = {
        {"Missing", "Scene 'Missing' couldn't be loaded: there is no scene of that name"},
        {"../secret", "The scene name '../secret' is refused: scene names hold letters, digits, spaces, '_', '-' and '.' only"},
        {"/etc/passwd", "The scene name '/etc/passwd' is refused: scene names hold letters, digits, spaces, '_', '-' and '.' only"},
        {"..", "The scene name '..' is refused: scene names hold letters, digits, spaces, '_', '-' and '.' only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        content.run.ExpectError(c.error);
        std::size_t before = content.run.LineCount();
        auto op = SceneManager::LoadSceneAsync(c.name);
        // The outcome is read after one step. A failed load has to be done by then as well, or
        // code waiting for it would go on waiting.
        content.run.Step();
        EXPECT_TRUE(op.IsDone());
        EXPECT_FALSE(op.Succeeded());
        EXPECT_EQ(content.run.LinesSince(before), std::vector<std::string>{c.error});
        EXPECT_EQ(SceneManager::GetSceneByName(c.name), nullptr);
    }
}

// Content is read only from inside the content folder: a scene or asset file
// that links to a file outside is refused, and nothing of that file is read.
TEST(ContentLoader, FilesLinkingOutsideTheContentFolderAreRefused) {
    ContentFixture content;
    // A sibling whose path begins with the content root's own path. For a root /tmp/c it is
    // /tmp/c-outside, so a check that merely compares leading characters would take it for a file
    // inside.
    const auto outside = content.Root().string() + "-outside";
    std::filesystem::create_directories(outside);
    // Removes the folder in its destructor, so it also goes when an ASSERT leaves the test early.
    // The overload taking an error_code reports failure there instead of throwing from a
    // destructor.
    struct RemoveOutside {
        std::string path;
        ~RemoveOutside() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } removeOutside{outside};
    // Not JSON: a parse error would quote its first bytes.
    std::ofstream(outside + "/secret.txt") << "Xsecret-token";
    // This one is valid JSON of a registered class, so it would load without complaint if the link
    // were followed. The marker in its title would then be the sign that it was read.
    std::ofstream(outside + "/Record.asset.json") << R"({ "class": "ProbeRecord", "title": "Xsecret-token" })";
    content.Write("scenes/Inside.scene.json", R"({ "objects": [ { "name": "Here" } ] })");
    content.Write("assets/Kept.asset.json", R"({ "class": "ProbeRecord", "title": "kept" })");
    namespace fs = std::filesystem;
    fs::create_symlink(outside + "/secret.txt", content.Root() / "scenes/Leak.scene.json");
    fs::create_symlink(outside + "/Record.asset.json", content.Root() / "assets/Leak.asset.json");
    // Through a folder of the content that is itself a link, and by "..".
    fs::create_symlink(outside, content.Root() / "elsewhere");
    // A link that stays inside the folder is followed.
    fs::create_symlink(content.Root() / "assets/Kept.asset.json", content.Root() / "assets/Alias.asset.json");

    // Announced before Index because the folder's own files are checked during indexing. A refused
    // file is then simply absent, so later requests for it by name get the ordinary "there is no"
    // messages.
    content.run.ExpectError("assets/Leak.asset.json: /: the file lies outside the content folder and is not read");
    content.run.ExpectError("scenes/Leak.scene.json: /: the file lies outside the content folder and is not read");
    content.run.ExpectError("Scene 'Leak' couldn't be loaded: there is no scene of that name");
    content.run.ExpectError("There is no ProbeRecord asset named 'Leak'");
    content.run.ExpectError("There is no ProbeRecord asset named 'Record'");
    content.Index();

    EXPECT_TRUE(AssetDatabase::IsInsideContent(content.Root() / "scenes/Inside.scene.json"));
    EXPECT_TRUE(AssetDatabase::IsInsideContent(content.Root() / "assets/Alias.asset.json"));
    EXPECT_FALSE(AssetDatabase::IsInsideContent(content.Root() / "scenes/Leak.scene.json"));
    // The last part of this path is a plain file and the link is a folder on the way to it, so
    // links have to be resolved along the whole path.
    EXPECT_FALSE(AssetDatabase::IsInsideContent(content.Root() / "elsewhere/secret.txt"));
    // Starts with the root's path, but the two ".." steps climb from scenes/ to the root and then
    // to its parent, and the last part enters the sibling folder.
    EXPECT_FALSE(AssetDatabase::IsInsideContent(content.Root() / "scenes/../../" / fs::path(outside).filename()));
    EXPECT_FALSE(AssetDatabase::IsInsideContent(outside + "/secret.txt"));

    EXPECT_TRUE(SceneManager::CanLoadScene("Inside"));
    EXPECT_FALSE(SceneManager::CanLoadScene("Leak"));
    auto op = SceneManager::LoadSceneAsync("Leak");
    content.run.Step();
    EXPECT_TRUE(op.IsDone());
    EXPECT_FALSE(op.Succeeded());
    EXPECT_EQ(SceneManager::GetSceneByName("Leak"), nullptr);

    EXPECT_EQ(AssetDatabase::Get<ProbeRecord>("Leak"), nullptr);
    EXPECT_EQ(AssetDatabase::Get<ProbeRecord>("Record"), nullptr);  // not reached through the linked folder
    // Alias is a link too, but its target lies inside the folder. What decides is where a link
    // ends, not that it is a link.
    ASSERT_NE(AssetDatabase::Get<ProbeRecord>("Alias"), nullptr);
    EXPECT_EQ(AssetDatabase::Get<ProbeRecord>("Alias")->title, "kept");

    // Validation refuses the same files.
    const int errors = ContentLoader::ValidateContent();
    // A lower bound, since the two refused files must be counted but the exact total is not what
    // this case is about.
    EXPECT_GE(errors, 2);
    // Searches the log for the marker held by both outside files, so neither a quoted parse error
    // nor a loaded title may have carried it there.
    EXPECT_FALSE(content.run.LoggedContaining("Xsecret"));
}

// A file is checked once: the folder's own files as the folder is indexed, anything else
// (a link made later, a path through "..") when it is first asked about. However the folder
// is named, its files are named from it alike.
TEST(ContentLoader, FilesAreConfinedAndNamedHoweverTheFolderIsNamed) {
    namespace fs = std::filesystem;
    ContentFixture content;
    content.Write("assets/Kept.asset.json", R"({ "class": "ProbeRecord", "title": "kept" })");
    const fs::path outside = content.Root().string() + "-late";
    fs::create_directories(outside);
    std::ofstream(outside / "Late.asset.json") << R"({ "class": "ProbeRecord", "title": "Xsecret-token" })";
    fs::create_symlink(content.Root(), content.Root().string() + "-link");
    // Takes away both the outside folder and the link to the content root. Calling remove_all on a
    // symbolic link deletes the link and not the folder it points to, so the content folder is
    // left to its fixture.
    struct RemoveBeside {
        std::vector<fs::path> paths;
        ~RemoveBeside() {
            std::error_code ignored;
            for (const fs::path& path : paths) fs::remove_all(path, ignored);
        }
    } removeBeside{{outside, content.Root().string() + "-link"}};

    // Four spellings of one folder: plain, with a trailing slash, with a trailing "/." and through
    // a symbolic link. Names reported for its files must come out the same for all four.
    const std::vector<fs::path> roots = {content.Root(), content.Root().string() + "/",
                                         content.Root().string() + "/.", content.Root().string() + "-link"};
    for (const fs::path& root : roots) {
        SCOPED_TRACE(root.string());
        std::error_code ignored;
        // Clears the link left by the round before. Otherwise the path would already exist, the
        // first check on it would fail and create_symlink would throw. In the first round there is
        // nothing to remove.
        fs::remove(content.Root() / "assets/Late.asset.json", ignored);
        // Also has to drop what was learned under the previous root: the round before ended with
        // Late refused, and this one expects it to be accepted again until the link is made.
        AssetDatabase::SetContentRoot(root);
        const fs::path kept = root / "assets/Kept.asset.json";
        EXPECT_TRUE(AssetDatabase::IsInsideContent(kept));
        EXPECT_EQ(AssetDatabase::ContentFileName(kept), "assets/Kept.asset.json");
        // The ".." stays within the folder here, so the path is accepted and its name is given in
        // the shortened form.
        EXPECT_EQ(AssetDatabase::ContentFileName(root / "assets/../assets/Kept.asset.json"), "assets/Kept.asset.json");
        EXPECT_FALSE(AssetDatabase::IsInsideContent(root / "../" / outside.filename() / "Late.asset.json"));

        // Asked about before it exists (nothing there leads out yet), then made a link leading
        // out: refused all the same.
        const fs::path late = root / "assets/Late.asset.json";
        EXPECT_TRUE(AssetDatabase::IsInsideContent(late));
        fs::create_symlink(outside / "Late.asset.json", content.Root() / "assets/Late.asset.json");
        // The answer given for a path where nothing existed must not be kept as final, or this
        // second question would still get true.
        EXPECT_FALSE(AssetDatabase::IsInsideContent(late));
        // The name follows the path that was asked about, not the target of the link, so an error
        // about a refused file can still say where it sits in the content folder.
        EXPECT_EQ(AssetDatabase::ContentFileName(late), "assets/Late.asset.json");
    }
}

// Finding what a scene names reads its file; the load that follows builds from what was read
// then, and a load after it reads the file again.
TEST(ContentLoader, ASceneReadToFindItsAssetsIsNotReadAgainByItsLoad) {
    ContentFixture content;
    content.Write("scenes/Kitchen.scene.json", R"({ "objects": [ { "name": "Stove" } ] })");
    content.Index();
    // Reads the file while it holds Stove. The result is empty because the scene's one object
    // names no asset.
    EXPECT_TRUE(ContentLoader::AssetsNamedBy("Kitchen").empty());
    // Changes the file between the two reads. Which object turns up afterwards, Stove or Sink,
    // tells which text the load was built from.
    content.Write("scenes/Kitchen.scene.json", R"({ "objects": [ { "name": "Sink" } ] })");

    auto load = SceneManager::LoadSceneAsync("Kitchen");
    content.run.Step();
    ASSERT_TRUE(load.Succeeded());
    Scene* first = SceneManager::GetSceneByName("Kitchen");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->Find("Stove"), nullptr);
    EXPECT_EQ(first->Find("Sink"), nullptr);

    // The first scene has to be gone before the next load, or the lookup by name could return it
    // again. The pointer to it must not be used after the step.
    auto unload = SceneManager::UnloadSceneAsync(*first);
    content.run.Step();
    ASSERT_TRUE(unload.IsDone());
    // No new Index comes before this load: the text kept earlier was used up by the first load, so
    // the file on disk is read and Sink appears.
    load = SceneManager::LoadSceneAsync("Kitchen");
    content.run.Step();
    ASSERT_TRUE(load.Succeeded());
    Scene* second = SceneManager::GetSceneByName("Kitchen");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->Find("Sink"), nullptr);
}

// The folder holds a valid asset, so the lack of scenes is the sole fault, and the result 1 counts
// that one error.
TEST(ContentLoader, AFolderWithNoScenesFailsValidation) {
    ContentFixture empty;
    empty.Write("assets/Kept.asset.json", R"({ "class": "ProbeRecord", "title": "kept" })");
    empty.Index();
    const std::string error = "The content folder '" + empty.Root().string() + "' has no scenes";
    empty.run.ExpectError(error);
    EXPECT_EQ(ContentLoader::ValidateContent(), 1);
    EXPECT_TRUE(empty.run.Logged(error));
}

// Needs a target; a derived class keeps the check and adds none of its own.
class TargetedProbe : public Component {
public:
    // Describing the field lets a file set it by name; handing over Faults lets validation ask a
    // loaded component about its values.
    static void Describe(TypeBuilder<TargetedProbe>& type) {
        type.Field("target", &TargetedProbe::target).Faults(&TargetedProbe::Faults);
    }
    // An empty list means nothing is wrong. Each string becomes one error line, with the file and
    // the object's path put in front by validation.
    std::vector<std::string> Faults() const {
        if (target) return {};
        return {"No target"};
    }
    Ref<SceneObject> target;
};
class DerivedTargetedProbe : public TargetedProbe {
public:
    // Naming the base brings in its field and its check. The check must run once for a derived
    // component: Heir is expected to give a single line.
    static void Describe(TypeBuilder<DerivedTargetedProbe>& type) { type.Base<TargetedProbe>(); }
};

TEST(ContentLoader, ValidationReportsTheFaultsComponentsFindInTheirAuthoredValues) {
    ContentFixture content;
    // Both classes are registered before validation, since a class name unknown to the registry is
    // itself reported as an error and would add to the count.
    TypeRegistry::Register<TargetedProbe>();
    TypeRegistry::Register<DerivedTargetedProbe>();
    // Fine refers to itself and so has no fault. Box is inactive, which shows that objects which
    // would not start in play are examined as well.
    content.Write("scenes/Faults.scene.json", R"({ "objects": [
      { "name": "Fine", "components": [ { "class": "TargetedProbe", "target": "Fine" } ] },
      { "name": "Box", "active": false, "children": [
        { "name": "Lost", "components": [ { "class": "TargetedProbe" } ] },
        { "name": "Heir", "components": [ { "class": "DerivedTargetedProbe" } ] } ] }
    ] })");
    content.Index();
    const std::vector<std::string> expected{"scenes/Faults.scene.json: Box/Lost: No target",
                                            "scenes/Faults.scene.json: Box/Heir: No target"};
    for (const auto& line : expected) content.run.ExpectError(line);
    EXPECT_EQ(ContentLoader::ValidateContent(), 2);
    // Compares the lines in order, so faults are expected in the order the objects stand in the
    // file, Lost before Heir.
    EXPECT_EQ(content.run.ErrorLines(), expected);

    // Loading the scene to play reports nothing: the components say it themselves as they start.
    content.run.ClearLog();
    Scene scene("Play", -1);
    EXPECT_TRUE(ContentLoader::LoadSceneFile(content.Root() / "scenes/Faults.scene.json", scene));
    EXPECT_EQ(content.run.ErrorLines(), std::vector<std::string>{});
}

// Counts its calls, to show when a copy's lifecycle runs.
class CopyProbe : public Component {
public:
    static void Describe(TypeBuilder<CopyProbe>& type) { type.Field("label", &CopyProbe::label); }
    // An object reference here, unlike the text field of the same name on LoaderProbe.
    Ref<SceneObject> label;
    // Not described to the type builder, so content can't set them: they start at 0 in a new copy
    // and change through the calls below.
    int created = 0, enabled = 0, started = 0, updates = 0;
    void OnCreate() override { ++created; }
    void OnEnable() override { ++enabled; }
    void Start() override { ++started; }
    void Update() override { ++updates; }
};

// Covers what a copy owns: its references lead to its own children, and changing one copy leaves
// the other alone.
TEST(Template, CopiesAreIndependentAndReferToThemselves) {
    ContentFixture content;
    TypeRegistry::Register<CopyProbe>();
    // The reference is written "Label", a path from the template's own root, since the template
    // can't know where its copies will be placed.
    content.Write("templates/Bubble.template.json", R"({ "name": "Bubble",
        "components": [ { "class": "CopyProbe", "label": "Label" } ],
        "children": [ { "name": "Label" } ] })");
    content.Index();
    Scene& scene = content.run.NewScene();
    SceneObject* panel = scene.CreateObject("Panel");
    auto* tmpl = AssetDatabase::Get<Template>("Bubble");
    ASSERT_NE(tmpl, nullptr);

    SceneObject* first = Instantiate(tmpl, panel);
    ASSERT_NE(first, nullptr);
    auto* probe = first->GetComponent<CopyProbe>();
    // Active copies get their creation and enable calls before Instantiate returns.
    EXPECT_EQ(probe->created, 1);
    EXPECT_EQ(probe->enabled, 1);
    // Start is held back until the next step, which leaves the caller time to set up a new copy
    // before it runs.
    EXPECT_EQ(probe->started, 0);
    SceneObject* second = Instantiate(tmpl, panel, {50, 60});
    EXPECT_EQ(second->transform.Position(), Vec2(50, 60));
    EXPECT_EQ(panel->ChildCount(), 2u);
    // Each copy's reference must lead to the Label in that same copy. Sharing the first copy's
    // child, or pointing back into the template, would fail one of these two checks.
    EXPECT_EQ(probe->label.Get(), first->Find("Label"));
    EXPECT_EQ(second->GetComponent<CopyProbe>()->label.Get(), second->Find("Label"));

    // One step brings both Start and the first Update, so each count goes from 0 to 1.
    content.run.Step();
    EXPECT_EQ(probe->started, 1);
    EXPECT_EQ(probe->updates, 1);
    // Find goes by name, so if the two copies shared their child, the search in the second would
    // now come back empty.
    first->Find("Label")->SetName("Changed");
    EXPECT_NE(second->Find("Label"), nullptr);
}

// Follows names outward from a scene: directly to pot and Soup, through the template Card to lid,
// and through the record Soup to spoon.
TEST(ContentLoader, TheAssetsASceneNamesAreFoundThroughItsTemplatesAndRecords) {
    ContentFixture content;
    content.Write("scenes/Kitchen.scene.json", R"(// a comment, as content files have
      { "objects": [
        { "template": "Card", "name": "First" },
        { "template": "Card", "name": "Second" },
        { "name": "Shelf", "components": [ { "class": "LoaderProbe", "label": "pot", "record": "Soup" } ] },
        { "name": "Sign", "components": [ { "class": "Text", "fontSize": 52, "bold": true },
                                          { "class": "Text", "fontSize": 40 } ] },
        { "name": "Missing" } ] })");
    content.Write("templates/Card.template.json",
                  R"({ "name": "Card", "components": [ { "class": "LoaderProbe", "label": "lid" },
                                                       { "class": "Text", "fontSize": 40, "bold": false },
                                                       { "class": "Text", "fontSize": 28 } ] })");
    content.Write("assets/Soup.asset.json", R"({ "class": "ProbeRecord", "title": "spoon" })");
    // A trap for a search that takes in the whole folder: it would bring in Unused and ladle, and
    // perhaps the size 99.
    content.Write("assets/Unused.asset.json", R"({ "class": "ProbeRecord", "title": "ladle", "fontSize": 99 })");
    // Swatches: an asset kind of files that are not JSON, named by a string field as pictures are.
    AssetKind swatches;
    swatches.suffixes = {".swatch"};
    swatches.readsJson = false;
    // Keep takes over the new record and hands back a plain pointer, so the loader function owns
    // nothing after it returns. The swatch's text is not looked at.
    swatches.load = [](AssetSource& source) -> Asset* { return source.Keep(std::make_unique<SpareRecord>()); };
    // Comes before Index, so the .swatch files are recognised when the folder is gone through. The
    // local variable has been moved from and is not used again.
    AssetDatabase::RegisterKind("swatch", std::move(swatches));
    for (const char* swatch : {"pot", "lid", "spoon", "ladle"}) {
        content.Write(std::string("swatches/") + swatch + ".swatch", "#ff8800");
    }
    content.Index();
    std::vector<ContentLoader::TextSize> sizes;
    std::vector<std::string> found = ContentLoader::AssetsNamedBy("Kitchen", &sizes);
    // Sorted so that the check doesn't depend on the order of discovery. Capitals sort before
    // small letters, which puts Card and Soup ahead of lid.
    std::sort(found.begin(), found.end());
    // Each once; what no file of the scene leads to (Unused, ladle) and names of no asset are left out.
    EXPECT_EQ(found, (std::vector<std::string>{"Card", "Soup", "lid", "pot", "spoon"}));
    // The sizes texts are written at, the same ways: the scene's and its template's, each once.
    using Size = ContentLoader::TextSize;
    // Not sorted, so order counts: the scene's own sizes come before the template's 28. Size 40 is
    // written twice, in the scene without "bold" and in the template with false, and makes one
    // entry because a missing "bold" means false.
    EXPECT_EQ(sizes, (std::vector<Size>{{52, true}, {40, false}, {28, false}}));
    EXPECT_TRUE(ContentLoader::AssetsNamedBy("Cellar").empty());
    // From the scenes folder this path would lead to the very file read above, so the empty result
    // shows that the name rule applies here as it does to loading.
    EXPECT_TRUE(ContentLoader::AssetsNamedBy("../scenes/Kitchen").empty());
}

}  // namespace
}  // namespace simmer::content_test
